/*
 * Times a headless engine frame whose load is a thousand components, each reading and writing its
 * transform in Update.
 */
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/time/time.h"

namespace {

// A typical small behaviour: moves its object a little every frame.
class Drifter : public engine::Component {
 public:
  void Update() override {
    engine::Vec3 p = transform().position();
    p.x += 0.1f * engine::Time::deltaTime;
    if (p.x > 5) p.x = -5;
    transform().SetPosition(p);
  }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  engine::Engine e;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::GameObject& o = e.scene().CreateObject("drifter");
    // Ten columns from x -5 to 4, rows 0.1 apart: object 123 starts at (-2, 1.2).
    o.transform().SetPosition({static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) * 0.1f, 0});
    o.AddComponent<Drifter>();
  }
  // One frame runs untimed, so whatever the first frame sets up is not counted.
  e.Iterate(engine::Engine::kHeadlessFrame);
  for (auto _ : state) e.Iterate(engine::Engine::kHeadlessFrame);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
