/*
 * Turns level JSON into a running chain level inside a headless engine, then lets a test step it
 * and shoot at its balls. The constructor clears the static play state first, loads the text
 * against the registered templates and starts the chains; the accessors go through the main
 * controller that this start returns. Time passes only through the step methods, so a shot fired
 * between two steps starts moving with the next one.
 */
#include "tests/game/core/support/chain_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/time/time.h"
#include "game/art/game_templates.h"
#include "game/core/game_state.h"
#include "game/core/level_loader.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"

namespace zindra::test {

namespace {

engine::Engine::Config Seeded(uint64_t seed) {
  engine::Engine::Config config;
  config.seed = seed;
  return config;
}

// `extra` is pasted straight after the opening brace, so it must be empty or end with a comma:
// "speed": 1, gives {"speed": 1, "paths": [...
std::string Level(std::string_view paths, std::string_view waves, std::string_view extra) {
  return "{" + std::string(extra) + "\"paths\": [" + std::string(paths) + "], \"attacks\": " + std::string(waves) + "}";
}

constexpr std::string_view kUpperPath = R"({"nodes": [[-6, 4], [6, 4], [6, -4], [-6, -4]]})";
constexpr std::string_view kLowerPath = R"({"nodes": [[-6, -16], [6, -16], [6, -24], [-6, -24]]})";

}  // namespace

ChainFixture::ChainFixture(std::string_view levelJson, uint64_t seed) : engine_(Seeded(seed)) {
  GameState::Reset();
  SphereController::ResetStaticsForTests();
  Sphere::soluongbang = 0;
  CreateMonoUtils(engine_.scene());

  LevelLoadResult level = LoadLevelText(levelJson, "test level", RegisteredTemplates());
  if (!level.ok()) {
    std::string errors;
    for (const LevelError& e : level.errors) errors += FormatLevelError(e) + "\n";
    ADD_FAILURE() << "the test level does not load:\n" << errors;
    // main_ stays null here and started() reports false; the accessors dereference main_, so they
    // must not be called after a failed load.
    return;
  }
  main_ = &StartChainLevel(engine_.scene(), std::make_shared<const Attacks>(std::move(*level.attacks)));
}

ChainFixture::~ChainFixture() = default;

const Attacks& ChainFixture::attacks() const { return *main_->attacks; }

MainController& ChainFixture::main() const { return *main_; }

SphereController& ChainFixture::chain(int path) const {
  return *main_->sphereControllers.at(static_cast<size_t>(path));
}

void ChainFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Iterate(engine::Engine::kHeadlessFrame);
}

// Adding 0.5 before the cast rounds to the nearest frame, so a quotient just under a whole number
// does not lose one.
void ChainFixture::StepSeconds(float seconds) { Step(static_cast<int>(seconds / engine::Engine::kHeadlessFrame + 0.5)); }

bool ChainFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
  // A condition that already holds still costs one frame, because `done` is asked after stepping.
  for (int i = 0; i < maxFrames; ++i) {
    Step();
    if (done()) return true;
  }
  return false;
}

Sphere& ChainFixture::Fire(BallType type, engine::Vec3 from, engine::Vec3 target) {
  Sphere* ball = SphereController::Spawn(type);
  if (!ball) throw std::runtime_error("no template for the shot");
  ball->transform().SetPosition(from);
  ball->flyingDirection = (target - from).Normalized();
  ball->Fly();
  return *ball;
}

Sphere& ChainFixture::FireAt(BallType type, const Sphere& ball) {
  const engine::Vec3 at = ball.transform().position();
  engine::Vec3 along{1, 0, 0};
  if (const WaypointPath* path = ball.Waypoints(); path && ball.pathIndex + 1 < path->Count())
    along = ((*path)[ball.pathIndex + 1] - (*path)[ball.pathIndex]).Normalized();
  // `along` turned a quarter to the left: (1, 0) gives (0, 1), so on a stretch running right the
  // shot comes from above. A ball past the last segment uses the default direction.
  const engine::Vec3 side{-along.y, along.x, 0};
  return Fire(type, at + side, at);
}

std::vector<BallType> ChainFixture::Types(int path) const {
  std::vector<BallType> types;
  // Refs whose ball has been destroyed are skipped, so the result can be shorter than the list.
  for (const engine::Ref<Sphere>& ball : chain(path).spheres)
    if (ball) types.push_back(ball->type);
  return types;
}

std::string OnePathLevel(std::string_view waves, std::string_view extra) { return Level(kUpperPath, waves, extra); }

std::string TwoPathLevel(std::string_view waves, std::string_view extra) {
  return Level(std::string(kUpperPath) + ", " + std::string(kLowerPath), waves,
               "\"numPaths\": 2, " + std::string(extra));
}

}  // namespace zindra::test
