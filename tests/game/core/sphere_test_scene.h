#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "game/core/ball_types.h"
#include "game/core/game_state.h"
#include "game/core/paths.h"
#include "game/core/pusher.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"

namespace zindra::test {

// Drives a chain's balls front to back each frame, as a running chain controller does.
class ChainDriver : public engine::Component {
 public:
  engine::Ref<SphereController> chain;
  void Update() override {
    SphereController* c = chain.get();
    if (!c) return;
    for (int i = 0; i < c->Count(); ++i)
      if (Sphere* s = c->At(i)) s->MyUpdate();
  }
};

// A bare chain for ball tests: one straight path along y = 0 from x = -10 to x = 10 (the
// entrance on the left), a chain controller that is switched off (no spawning, no gap rule
// of its own), a driver that moves its balls, and a level controller that counts balls in
// the hole. Balls are placed by path length from the entrance.
class BallScene {
 public:
  static constexpr float D = Sphere::DIAMETER;

  BallScene() {
    GameState::Reset();
    SphereController::ResetStaticsForTests();
    Sphere::soluongbang = 0;
    std::vector<engine::Vec3> nodes;
    for (int x = -10; x <= 10; ++x) nodes.push_back({static_cast<float>(x), 0, 0});
    InstantiatePaths(e.scene(), {nodes});
    auto& level = e.scene().CreateObject("MainController");
    main = &level.AddComponent<MainController>();
    auto& chainObject = e.scene().CreateObject("SphereControllers");
    chain = &chainObject.AddComponent<SphereController>();
    chain->SetEnabled(false);
    chain->defaultSpeed = 1;
    chainObject.AddComponent<ChainDriver>().chain = chain;
  }
  ~BallScene() { GameState::Reset(); }

  const WaypointPath& path() const { return chain->Waypoints(); }

  engine::Vec3 PointAt(float along, int* segment = nullptr) const {
    int index = 0;
    auto p = path().GetPosition(path()[0], 0, +1, along, index);
    if (segment) *segment = index;
    return *p;
  }
  float Along(const Sphere& s) const {
    return path().GetDistance(path()[0], 0, s.transform().position(), s.pathIndex);
  }

  // A ball of `type` made the way templates make balls, not on any chain.
  template <class T = Sphere>
  T& Make(BallType type, engine::Vec3 at = {}) {
    auto& object = e.scene().CreateObject(std::string(BallTypeName(type)));
    object.SetTag("Sphere");
    object.transform().SetPosition(at);
    object.AddComponent<engine::CircleCollider>(Sphere::RADIUS);
    T& ball = object.template AddComponent<T>();
    ball.type = type;
    return ball;
  }

  // A ball at path length `along`, appended to the chain's list (not linked).
  Sphere& Add(BallType type, float along) {
    Sphere& ball = type == BallType::Pusher ? Make<Pusher>(type) : Make(type);
    ball.controller = chain;
    int segment = 0;
    ball.transform().SetPosition(PointAt(along, &segment));
    ball.pathIndex = segment;
    chain->Insert(ball, chain->Count());
    return ball;
  }

  // One group behind a head at `headAlong`, touching, linked, appended to the list front first.
  std::vector<Sphere*> AddGroup(std::initializer_list<BallType> types, float headAlong) {
    std::vector<Sphere*> group;
    float along = headAlong;
    for (BallType t : types) {
      Sphere& ball = Add(t, along);
      if (!group.empty()) ball.SetLeader(group.back());
      group.push_back(&ball);
      along -= D;
    }
    return group;
  }

  // A shot in flight from `from` along `direction`.
  Sphere& Fire(BallType type, engine::Vec3 from, engine::Vec3 direction) {
    Sphere& shot = Make(type, from);
    shot.status = BallStatus::Preparing;
    shot.flyingDirection = direction.Normalized();
    shot.Fly();
    return shot;
  }

  // A shot that reaches `target` (from below, `distance` away) within a few frames.
  Sphere& FireUpAt(BallType type, engine::Vec3 target, float distance = 1.0f) {
    return Fire(type, target - engine::Vec3{0, distance, 0}, {0, 1, 0});
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) e.Iterate(engine::Engine::kHeadlessFrame);
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  std::vector<BallType> Types() const {
    std::vector<BallType> out;
    for (auto& s : chain->spheres)
      if (s) out.push_back(s->type);
    return out;
  }

  engine::Engine e;
  MainController* main = nullptr;
  SphereController* chain = nullptr;
};

// A bare object with a trigger collider and a tag, to touch balls with.
inline engine::Collider& MakeTagged(engine::Engine& e, const std::string& tag, engine::Vec3 at = {0, 50, 0}) {
  auto& object = e.scene().CreateObject(tag);
  object.SetTag(tag);
  object.transform().SetPosition(at);
  return object.AddComponent<engine::CircleCollider>(0.1f);
}

}  // namespace zindra::test
