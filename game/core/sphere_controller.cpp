/*
 * Holds together the ball chain of one path: it builds the level's objects, steps the balls each
 * frame, answers where a ball stands, and counts colours. The level must have filled attacks
 * before Start runs; without it Start logs an error and starts no routine, and Update returns at
 * once. Start runs SetUp first and then the spawn routine, whose balls land in spheres, the list
 * that Update and the lookups walk. Attacks and currentTypes are static, so controllers share
 * them, while the ball lists and the shield count belong to one controller.
 */
#include "game/core/sphere_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/time/time.h"
#include "game/core/paths.h"
#include "game/core/sphere.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"
#include "game/shooter/ball_shooter.h"

namespace zindra {

namespace {

// Keeps the order of the surviving entries, which matters because a ball's place in spheres is its
// place on the path.
template <class List>
size_t EraseDead(List& list) {
  size_t before = list.size();
  std::erase_if(list, [](const engine::Ref<Sphere>& r) { return !r; });
  return before - list.size();
}

}  // namespace

// Out-of-range indexes are expected: callers ask for At(Count() - 1) on an empty list or At(i + 1)
// at the end and test for null.
Sphere* SphereController::At(int i) const { return i >= 0 && i < Count() ? spheres[static_cast<size_t>(i)].get() : nullptr; }

int SphereController::IndexOf(const Sphere* sphere) const {
  // A dead entry also reads as null, so without this test a null argument could match one.
  if (!sphere) return -1;
  for (int i = 0; i < Count(); ++i)
    if (spheres[static_cast<size_t>(i)].get() == sphere) return i;
  return -1;
}

const WaypointPath& SphereController::Waypoints() const {
  // Static because a reference is returned and must stay valid after the call.
  static const WaypointPath none;
  if (!Paths::instance || index < 0 || index >= Paths::kMaxPaths) return none;
  return Paths::instance->waypoints[static_cast<size_t>(index)];
}

float SphereController::DistanceToLast() const {
  Sphere* last = At(Count() - 1);
  return Waypoints().DistanceToLast(last ? std::optional(last->transform().position()) : std::nullopt);
}

std::optional<engine::Vec3> SphereController::GetPosition(engine::Vec3 marker, int pathMarker, int side, float distance,
                                                          int& pathIndex) const {
  return Waypoints().GetPosition(marker, pathMarker, side, distance, pathIndex);
}

void SphereController::Awake() {
  instance = this;
  currentTypes.clear();
  if (attacks) soluongKhien = attacks->SoLuongKhien;
}

void SphereController::OnDestroy() {
  // A controller that woke later may have taken the slot; it must not lose it here.
  if (instance == this) instance = nullptr;
}

void SphereController::Start() {
  if (!attacks) {
    engine::Log::Error("SphereController: no level configuration was published; the chain stays empty");
    return;
  }
  SetUp();
  if (BallShooter::instance) {
    BallShooter::instance->SetUp(attacks);
    BallShooter::instance->DeCanons(attacks);
  }
  StartRoutine(SpawnRoutine());
  InvokeRepeating("IUpdateSmokeHole", 2.0f, 0.3f, [this] { IUpdateSmokeHole(); });
  InvokeRepeating("IUpdateSpeed", 10.0f, 0.1f, [this] { IUpdateSpeed(); });
}

void SphereController::SetUp() {
  defaultSpeed = attacks->speed;
  engine::Scene& scene = engine::Engine::Get().scene();
  // Old objects are looked up by tag before the new ones are made, as a later search could catch
  // the new ones too.
  for (engine::GameObject* quad : scene.FindGameObjectsWithTag("Quad")) engine::Destroy(*quad);
  for (engine::GameObject* paths : scene.FindGameObjectsWithTag("Paths")) engine::Destroy(*paths);
  if (attacks->quad) engine::Instantiate(attacks->quad);
  InstantiatePaths(scene, attacks->paths);
  if (attacks->IsKhien) StartRoutine(ShieldRoutine());
}

void SphereController::Update() {
  if (!attacks) return;
  DropDeadEntries();

  // Front to back, so every follower is placed behind where its leader stands this frame. A
  // ball that leaves during its own step shifts the rest up; the one after it waits a frame.
  for (int i = 0; i < Count(); ++i)
    if (Sphere* sphere = At(i)) sphere->MyUpdate();

  // SpawnRoutine raises showbom once all waves are out; lowering it here keeps this to one bomb.
  if (attacks->numberChangeColorBallMax > 0 && Count() <= 3 && showbom) {
    if (BallShooter::instance) BallShooter::instance->CreateBomb();
    showbom = false;
  }

  // A pusher that reached the front of its path (nothing but pushers ahead of it) goes off.
  std::vector<engine::Ref<Sphere>> pushers = listPushers;
  // Walks a copy, because a pusher that leaves the chain erases itself from listPushers in the
  // middle of the loop.
  for (auto it = pushers.rbegin(); it != pushers.rend(); ++it) {
    Sphere* pusher = it->get();
    if (!pusher || !pusher->IsHeader()) continue;
    int i = IndexOf(pusher);
    if (i < 0) continue;
    Sphere* ahead = At(i - 1);
    if (i == 0 || (ahead && ahead->type == BallType::Pusher)) {
      pusher->Explode2();
      if (ScoreNumber::instance) ScoreNumber::instance->AddScore(10000);
    }
  }
}

void SphereController::DropDeadEntries() {
  size_t dropped = EraseDead(spheres);
  EraseDead(listPushers);
  EraseDead(listMultiColors);
  if (dropped > 0)
    engine::Log::Warning("SphereController: " + std::to_string(dropped) + " ball(s) on path " + std::to_string(index) +
                         " were destroyed without leaving the chain");
}

void SphereController::IUpdateSpeed() {
  if (Count() > 0 && attacks && attacks->numPaths != 2)
    if (Sphere* front = At(0)) front->PathIndex();
}

// One path with 12 balls gives 1 * 7 = 7 s; two paths with 5 balls give 0.5 * 9 = 4.5 s.
float SphereController::GetSlowDownTime() const {
  float paths = attacks && attacks->numPaths == 1 ? 1.0f : 0.5f;
  return paths * (Count() < 10 ? 9.0f : 7.0f);
}

float SphereController::GetSlowDownTimeBall() const {
  float paths = attacks && attacks->numPaths == 1 ? 1.0f : 0.5f;
  return paths * (Count() < 10 ? 4.0f : 2.0f);
}

// --- Colour counters -------------------------------------------------------------------

void SphereController::Add2ListTypes(BallType type) {
  auto it = std::find_if(currentTypes.begin(), currentTypes.end(), [&](const SphereType& t) { return t.type == type; });
  if (it == currentTypes.end()) {
    currentTypes.push_back({type, 0});
    // push_back may move the storage, so the iterator is taken anew.
    it = currentTypes.end() - 1;
  }
  ++it->number;
}

void SphereController::RemoveFromListTypes(BallType type) {
  auto it = std::find_if(currentTypes.begin(), currentTypes.end(), [&](const SphereType& t) { return t.type == type; });
  if (it == currentTypes.end()) return;
  // Entries at zero must go, since Spawn draws from the list without looking at the numbers.
  if (--it->number <= 0) currentTypes.erase(it);
}

int SphereController::CountOf(BallType type) {
  for (const SphereType& t : currentTypes)
    if (t.type == type) return t.number;
  return 0;
}

void SphereController::ChangeSphereType(Sphere& sphere, BallType newType) {
  // A hidden ball was counted under its concealed colour, so that is the count to lower. This must
  // come before the type is overwritten.
  RemoveFromListTypes(sphere.type == BallType::Hidden ? sphere.hiddenType : sphere.type);
  sphere.type = newType;
  if (Corvane::Utils::IsNormalBall(newType)) Add2ListTypes(newType);
}

void SphereController::ResetStaticsForTests() {
  lastSphere = 0;
  sameSpheres = 0;
  soluongmauball = 0;
  beginDelayTime = 0;
  currentTypes.clear();
  attacks.reset();
}

}  // namespace zindra
