// What the page can ask the running game, for its end-to-end test and for anyone looking
// at a live page from the browser's console: Module.ccall('zindra_page_state', 'string').
#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "game/bot/bot_player.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "game/shooter/ball_shooter.h"
#include "game/level/score_number.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/level_controller.h"
#include "game/progress/pref_keys.h"
#include "game/scenes/scene_ids.h"

namespace {

using zindra::Sphere;
using engine::Vec3;

// How close a ball's centre comes to a shot's line when it touches it, as the built-in player has it.
constexpr float kTouchDistance = zindra::BotPlayer::kTouchDistance;

bool Moving(const Sphere* ball) { return ball && ball->status == Sphere::Status::Moving; }

// Whether a shot from `from` to `target` passes every other moving ball on its way there;
// the target's neighbours, which it may touch at the last moment, take it as well.
bool ClearLine(Vec3 from, const Sphere& target) {
  const Vec3 to = target.transform().position();
  const Vec3 line = to - from;
  const float length = line.Magnitude();
  if (length <= 0) return false;
  const Vec3 along = line / length;
  for (const engine::Ref<zindra::SphereController>& chain : zindra::MainController::instance->sphereControllers) {
    if (!chain) continue;
    for (const engine::Ref<Sphere>& ref : chain->spheres) {
      const Sphere* ball = ref.get();
      if (!Moving(ball) || ball == &target) continue;
      const Vec3 offset = ball->transform().position() - from;
      const float t = Vec3::Dot(offset, along);
      if (t > 0 && t < length - 2 * kTouchDistance && (offset - along * t).Magnitude() < kTouchDistance) return false;
    }
  }
  return true;
}

// Where a finger taps, as fractions of the canvas from its top left, to fire the loaded
// ball at a ball of its colour in plain sight: one of a pair first, which the shot makes a
// run of three; none when no such ball is in sight.
std::optional<engine::Vec2> AimForARun() {
  const zindra::MainController* level = zindra::MainController::instance;
  const zindra::BallShooter* shooter = zindra::BallShooter::instance;
  const Sphere* loaded = shooter ? shooter->LoadedBall() : nullptr;
  if (!level || !loaded) return std::nullopt;
  const engine::Transform* cannon = shooter->transform().parent();
  const Vec3 from = cannon ? cannon->position() : shooter->transform().position();
  const Sphere* single = nullptr;
  for (const engine::Ref<zindra::SphereController>& chain : level->sphereControllers) {
    if (!chain) continue;
    for (size_t i = 0; i < chain->spheres.size(); ++i) {
      const Sphere* ball = chain->spheres[i].get();
      if (!Moving(ball) || ball->type != loaded->type || !ClearLine(from, *ball)) continue;
      const Sphere* next = i + 1 < chain->spheres.size() ? chain->spheres[i + 1].get() : nullptr;
      const Sphere* before = i > 0 ? chain->spheres[i - 1].get() : nullptr;
      const bool paired = (Moving(next) && next->type == ball->type) || (Moving(before) && before->type == ball->type);
      if (paired) {
        single = ball;
        break;
      }
      if (!single) single = ball;
    }
  }
  if (!single) return std::nullopt;
  const engine::Vec2 at = engine::Engine::Get().input().WorldToScreen(single->transform().position().xy());
  const engine::Vec2 fraction{at.x / static_cast<float>(engine::Screen::width()),
                              at.y / static_cast<float>(engine::Screen::height())};
  if (fraction.x < 0 || fraction.x > 1 || fraction.y < 0 || fraction.y > 1) return std::nullopt;
  return fraction;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* zindra_page_state() {
  using namespace zindra;
  nlohmann::json state;
  state["scene"] = engine::Engine::Exists() ? engine::Engine::Get().activeSceneName() : "";
  state["level"] = LevelController::GetCurrentLevel();
  state["unlockedLevel"] = LevelController::GetUnlockLevel();
  // Counted and saved each time a level opens: what a reload must find again.
  state["levelsOpened"] = CPlayerPrefs::GetInt(PrefKeys::NumofEnterScene(SceneIds::kGameName));
  state["score"] = ScoreNumber::instance ? ScoreNumber::instance->Number() : 0;
  state["shots"] = MainController::instance ? MainController::instance->numShots : 0;
  if (std::optional<engine::Vec2> aim = AimForARun()) state["aim"] = {{"x", aim->x}, {"y", aim->y}};
  // Kept between calls: the page reads the text before the next call replaces it.
  static std::string text;
  text = state.dump();
  return text.c_str();
}
