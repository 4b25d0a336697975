/*
 * Shared static helpers for weighted choice, geometry, the clock, timed actions, store pages and
 * small stored values. The play-area size and the replaceable clock sit in function-local statics,
 * so they are ready at first use and shared between callers. A timed action stamps a reading of
 * that clock into CPlayerPrefs and later compares it with a new reading, so SetClock affects timed
 * actions as well.
 */
#include "game/progress/c_utils.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/job_worker.h"
#include "game/progress/pref_keys.h"
#include "game/progress/store_links.h"
#include "game/ui/address_opener.h"

namespace zindra {

namespace {

engine::Vec2& PlayArea() {
  static engine::Vec2 halfSize{3.6f, 6.4f};
  return halfSize;
}

// An empty function stands for the device clock; GetCurrentTime tests for that on each call.
std::function<double()>& Clock() {
  static std::function<double()> clock;
  return clock;
}

// The local wall-clock reading taken as if it were UTC, to the millisecond.
double DeviceLocalSeconds() {
  auto now = std::chrono::system_clock::now();
  std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  // time_t carries whole seconds, so the part it leaves out is measured here and added back below.
  double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(whole)).count();
  // timegm reads the local calendar fields as UTC: at noon in a zone two hours ahead, the result
  // is 7200 more than the Unix time.
  return static_cast<double>(timegm(&local)) + fraction;
}

}  // namespace

int CUtils::ChooseRandomWithProbs(std::span<const float> weights) {
  if (weights.empty()) return -1;
  float total = 0;
  for (float w : weights) total += w;
  // For weights {1, 3, 4} and a draw of 0.5, r starts at 4, drops to 3, then to 0, and 0 < 4 picks
  // index 2.
  float r = total * engine::Random::value();
  for (size_t j = 0; j < weights.size(); ++j) {
    if (r < weights[j]) return static_cast<int>(j);
    r -= weights[j];
  }
  // Reached when the draw is 1, when rounding leaves r too large, or when the weights are all 0,
  // since 0 < 0 fails.
  return static_cast<int>(weights.size()) - 1;
}

engine::Vec3 CUtils::GetMiddlePoint(engine::Vec3 begin, engine::Vec3 end, float delta) {
  engine::Vec3 middle = (begin + end) * 0.5f;
  engine::Vec3 d = end - begin;
  float length = std::sqrt(d.x * d.x + d.y * d.y);
  // Guards the division below; points that differ only in z also end here, because the length
  // ignores z.
  if (length <= 0.00001f) return middle;
  // A quarter turn to the left: from (0, 0) to (4, 0) the normal is (0, 1), so a delta of 2 gives
  // (2, 2).
  engine::Vec3 normal{-d.y / length, d.x / length, 0};
  return middle + normal * delta;
}

bool CUtils::IsOutOfScreen(engine::Vec3 position, float padding) {
  engine::Vec2 half = PlayArea();
  // The area is centred on the world origin, and a point exactly on the edge still counts as
  // inside.
  return std::fabs(position.x) > half.x + padding || std::fabs(position.y) > half.y + padding;
}

void CUtils::SetPlayAreaHalfSize(engine::Vec2 halfSize) { PlayArea() = halfSize; }
engine::Vec2 CUtils::PlayAreaHalfSize() { return PlayArea(); }

bool CUtils::IsPointerOverUIObject() { return engine::Engine::Exists() && engine::Engine::Get().input().IsPointerOverUI(); }

namespace {

engine::Vec2 CanvasCentre(const engine::RectTransform& ui) {
  const engine::Rect area = ui.CanvasRect();
  return {area.x + area.width / 2, area.y + area.height / 2};
}

}  // namespace

std::optional<engine::Vec3> CUtils::UiWorldPoint(const engine::RectTransform& ui) {
  const engine::Canvas* canvas = ui.canvas();
  if (!canvas) return std::nullopt;
  // On a 720 x 1280 canvas, an element centred at x = 460 lies 100 pixels right of the middle, so
  // 1 world unit from the camera.
  const engine::Vec2 fromMiddle = (CanvasCentre(ui) - canvas->size() * 0.5f) * 0.01f;
  engine::Vec3 camera;
  if (const engine::Camera* main = engine::Camera::main()) camera = main->transform().position();
  return engine::Vec3{camera.x + fromMiddle.x, camera.y + fromMiddle.y, 0};
}

std::optional<engine::Vec2> CUtils::UiScreenPoint(const engine::RectTransform& ui) {
  const engine::Canvas* canvas = ui.canvas();
  if (!canvas) return std::nullopt;
  return canvas->CanvasToScreen(CanvasCentre(ui));
}

std::vector<engine::Transform*> CUtils::GetChildren(const engine::Transform& parent) { return parent.children(); }

double CUtils::GetCurrentTime() { return Clock() ? Clock()() : DeviceLocalSeconds(); }

void CUtils::SetClock(std::function<double()> clock) { Clock() = std::move(clock); }

void CUtils::SetActionTime(std::string_view action) { CPlayerPrefs::SetDouble(PrefKeys::ActionTime(action), GetCurrentTime()); }

double CUtils::GetActionTime(std::string_view action) { return CPlayerPrefs::GetDouble(PrefKeys::ActionTime(action)); }

bool CUtils::IsActionAvailable(std::string_view action, int time, bool availableFirstTime) {
  // The key itself is tested because GetActionTime answers 0 for an action that was never stamped.
  if (CPlayerPrefs::HasKey(PrefKeys::ActionTime(action))) {
    // The fraction is dropped before comparing: 59.9 seconds count as 59 and do not satisfy a time
    // of 60.
    double elapsed = std::trunc(GetCurrentTime() - GetActionTime(action));
    return elapsed >= time;
  }
  if (availableFirstTime) return true;
  // This first query starts the wait; later calls find the key and measure from here.
  SetActionTime(action);
  return false;
}

void CUtils::OpenStore() { OpenAddressForPlayer(StoreLinks::kGamePage); }

void CUtils::OpenStore(std::string_view package) {
  OpenAddressForPlayer(std::string(StoreLinks::kPackagePagePrefix) + std::string(package));
}

void CUtils::RateGame() {
  if (JobWorker::instance) JobWorker::instance->onLink2Store.Invoke();
  OpenStore();
  CPlayerPrefs::SetBool(PrefKeys::RATE_GAME, true);
}

bool CUtils::IsAppInstalled(std::string_view /*package*/) { return false; }

int CUtils::IncreaseNumofEnterScene(std::string_view sceneName) {
  std::string key = PrefKeys::NumofEnterScene(sceneName);
  int count = CPlayerPrefs::GetInt(key) + 1;
  CPlayerPrefs::SetInt(key, count);
  return count;
}

void CUtils::SetAndroidVersion(std::string_view version) { CPlayerPrefs::SetString(PrefKeys::ANDROID_VERSION, version); }
void CUtils::SetIOSVersion(std::string_view version) { CPlayerPrefs::SetString(PrefKeys::IOS_VERSION, version); }
void CUtils::SetWindowsPhoneVersion(std::string_view version) {
  CPlayerPrefs::SetString(PrefKeys::WP_VERSION, version);
}

}  // namespace zindra
