#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/engine.h"
#include "game/core/ball_types.h"
#include "game/core/level_config.h"

namespace zindra {
class MainController;
class Sphere;
class SphereController;
}  // namespace zindra

namespace zindra::test {

// A headless level for chain tests: an engine, the game's templates and template holder,
// a level read from inline JSON, and its chains started as the level controller starts
// them. Play state and the chain statics start clean. One at a time, like the engine.
//
//   ChainFixture level(OnePathLevel(R"([{"listBalls": "1 1 2"}])"));
//   level.StepSeconds(5);
//   EXPECT_EQ(level.Types(), ...);
class ChainFixture {
 public:
  // Fails the test (and leaves no chain) when the level does not load.
  explicit ChainFixture(std::string_view levelJson, uint64_t seed = 1);
  ~ChainFixture();
  ChainFixture(const ChainFixture&) = delete;
  ChainFixture& operator=(const ChainFixture&) = delete;

  engine::Engine& engine() { return engine_; }
  const Attacks& attacks() const;
  MainController& main() const;
  SphereController& chain(int path = 0) const;
  bool started() const { return main_ != nullptr; }

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until `done` holds (checked after each frame) or `maxFrames` ran; true when it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);

  // A ball of `type` made as the shooter makes it, placed at `from` and fired toward
  // `target` (flying from the next frame on).
  Sphere& Fire(BallType type, engine::Vec3 from, engine::Vec3 target);
  // Fired from one unit off the path beside `ball`, straight at it.
  Sphere& FireAt(BallType type, const Sphere& ball);

  // The kinds of a path's balls, front to back.
  std::vector<BallType> Types(int path = 0) const;

 private:
  engine::Engine engine_;
  MainController* main_ = nullptr;
};

// A one-path level whose path runs from (-6, 4) right, down and back left to (-6, -4), about
// 32 units, so the hole is far away: `waves` is the JSON array of its waves, `extra` more
// top-level fields ("\"speed\": 1, ") written before them.
std::string OnePathLevel(std::string_view waves, std::string_view extra = "");
// Two such paths, the second one 20 units below the first, too far for their balls to meet.
std::string TwoPathLevel(std::string_view waves, std::string_view extra = "");

}  // namespace zindra::test
