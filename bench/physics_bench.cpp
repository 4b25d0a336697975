/*
 * Times the ball moves and the physics step called directly, with no engine frame around them.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace {

// One fixed step of trigger detection and dispatch: 500 balls of radius 0.26 drifting
// about a 10 x 18 field, every one moved before each step.
void BM_PhysicsStep500MovingCircles(benchmark::State& state) {
  engine::Engine e;
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> x(0, 10), y(0, 18), v(-0.05f, 0.05f);
  struct Ball {
    engine::Transform* transform;
    engine::Vec2 velocity;
  };
  std::vector<Ball> balls;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject& o = e.scene().CreateObject("ball");
    o.transform().SetPosition({x(rng), y(rng)});
    o.AddComponent<engine::CircleCollider>(0.26f);
    balls.push_back({&o.transform(), {v(rng), v(rng)}});
  }
  engine::PhysicsWorld& physics = e.physics();
  // Untimed, so whatever the first step does for newly added colliders stays out of the loop.
  physics.Step();
  size_t contacts = 0;
  for (auto _ : state) {
    for (Ball& b : balls) {
      engine::Vec3 p = b.transform->position() + engine::Vec3(b.velocity);
      // Only the velocity turns here, so a ball may sit just outside for one step: at 9.98 with
      // 0.05 it goes to 10.03, then back to 9.98.
      if (p.x < 0 || p.x > 10) b.velocity.x = -b.velocity.x;
      if (p.y < 0 || p.y > 18) b.velocity.y = -b.velocity.y;
      b.transform->SetPosition(p);
    }
    physics.Step();
    contacts += physics.contactCount();
  }
  // The sum is divided by the iterations, giving the mean contacts per step.
  state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep500MovingCircles);

}  // namespace
