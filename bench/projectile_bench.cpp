// One frame of a boss level at its busiest: two long chains, the boss, and 20 of its shots
// in flight across the chains (straight, bouncing and zigzagging, most passing through,
// some recolouring, setting changing or freezing the balls they touch). Shots that are
// used up or expire are replaced within the measured frames, as a boss keeps firing.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/two_chain_level.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/bosses/bullet.h"
#include "game/level/main_controller.h"

namespace {

using namespace zindra;

constexpr int kShotsInFlight = 20;

// A shot over one of the two chains' row bands, falling through them.
void Fire(std::vector<engine::Ref<engine::GameObject>>& shots, engine::Transform& cannon) {
  static constexpr std::array<const char*, 3> kinds{names::kBossBullet, names::kBossBulletBounce,
                                                    names::kBossBulletZigzag};
  static constexpr std::array<NEW_BULLET_TYPE, 8> effects{
      NEW_BULLET_TYPE::None, NEW_BULLET_TYPE::None,           NEW_BULLET_TYPE::None,
      NEW_BULLET_TYPE::None, NEW_BULLET_TYPE::None,           NEW_BULLET_TYPE::ChangeBallColor,
      NEW_BULLET_TYPE::IceCover, NEW_BULLET_TYPE::AutoChangeColor};
  const float x = engine::Random::Range(-18.0f, 18.0f);
  const float y = engine::Random::Range(0, 2) == 0 ? engine::Random::Range(8.0f, 21.0f) : engine::Random::Range(-32.0f, -19.0f);
  const char* kind = kinds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))];
  engine::GameObject* shot = engine::Instantiate(kind, {x, y, 0});
  const NEW_BULLET_TYPE effect = effects[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(effects.size())))];
  shot->GetComponent<Bullet>()->Init(2, cannon, BulletDirection::TopDown, effect);
  shots.emplace_back(shot);
}

void BM_BossFrameTwoChainsAndShots(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject& cannon = engine.scene().CreateObject("Cannon");
  cannon.SetTag("Cannon");
  MainController* main =
      bench::StartTwoChains(engine, state, 150, R"("newBoss": ")" + std::string(names::kLanternBoss) + R"(", "health": 1000, )");
  if (!main) return;
  if (!main->bossTarget) {
    state.SkipWithError("the boss did not come");
    return;
  }
  std::vector<engine::Ref<engine::GameObject>> shots;
  for (auto _ : state) {
    std::erase_if(shots, [](const engine::Ref<engine::GameObject>& shot) { return !shot; });
    while (shots.size() < kShotsInFlight) Fire(shots, cannon.transform());
    engine.Iterate(engine::Engine::kHeadlessFrame);
  }
  state.counters["balls"] = main->GetTotalBalls();
  state.counters["shots"] = static_cast<double>(shots.size());
}
BENCHMARK(BM_BossFrameTwoChainsAndShots)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace
