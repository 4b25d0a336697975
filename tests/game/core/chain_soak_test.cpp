// A long headless level under random fire: after every frame the chains must still be
// well formed, whatever the shots, explosions, gaps and roll-backs did to them.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/main_controller.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra {
namespace {

using test::ChainFixture;
using test::OnePathLevel;

constexpr int kFrames = 20000;

// Path length from the entrance to the ball.
float Along(const WaypointPath& path, const Sphere& ball) {
  float along = 0;
  for (int i = 0; i < ball.pathIndex && i + 1 < path.Count(); ++i) along += path.SegmentLength(i);
  return along + path.DistanceToIndex(ball.transform().position(), ball.pathIndex);
}

// Every link has its back link, linked balls are list neighbours, and balls on the path lie
// in list order past the entrance; the colour counters match the balls. Empty when all holds.
std::string BrokenInvariant(const ChainFixture& level) {
  std::ostringstream out;
  std::map<BallType, int> counted;
  for (int p = 0; p < level.main().numPaths; ++p) {
    const SphereController& chain = level.chain(p);
    const WaypointPath& path = chain.Waypoints();
    for (int i = 0; i < chain.Count(); ++i) {
      const Sphere* ball = chain.At(i);
      if (!ball) {
        out << "path " << p << " entry " << i << " is gone";
        return out.str();
      }
      if (ball->Leader() && ball->Leader()->Follower() != ball) out << "path " << p << " ball " << i << ": leader lost its follower link; ";
      if (ball->Follower() && ball->Follower()->Leader() != ball) out << "path " << p << " ball " << i << ": follower lost its leader link; ";
      if (ball->Leader() && ball->Leader() != chain.At(i - 1)) out << "path " << p << " ball " << i << ": leader is not the ball ahead in the list; ";
      const Sphere* ahead = chain.At(i - 1);
      // At the entrance a new head may sit on the ball before it until they touch and link.
      if (ahead && ahead->status == BallStatus::Moving && ball->status == BallStatus::Moving &&
          Along(path, *ball) > Sphere::DIAMETER && Along(path, *ahead) + 1e-3f < Along(path, *ball))
        out << "path " << p << " ball " << i << " is ahead of ball " << i - 1 << " (" << Along(path, *ball) << " > "
            << Along(path, *ahead) << "); ";
      if (Corvane::Utils::IsNormalBall(*ball)) ++counted[ball->type];
      if (ball->type == BallType::Hidden) ++counted[ball->hiddenType];
    }
  }
  std::map<BallType, int> counters;
  for (const SphereType& t : SphereController::currentTypes) counters[t.type] = t.number;
  if (counters != counted) out << "colour counters differ from the balls; ";
  return out.str();
}

// Stands in for the play-field boundary: a shot that missed is removed far off.
void DiscardLostShots(ChainFixture& level) {
  for (Sphere* ball : level.engine().scene().FindObjectsOfType<Sphere>())
    if (ball->status == BallStatus::Flying && ball->transform().position().Magnitude() > 25) {
      ball->MyDestroy();
      GameState::EndFlying();
    }
}

void FireRandomShot(ChainFixture& level) {
  const int path = engine::Random::Range(0, level.main().numPaths);
  SphereController& chain = level.chain(path);
  if (chain.Count() == 0) return;
  const Sphere* target = chain.At(engine::Random::Range(0, chain.Count()));
  if (target->status != BallStatus::Moving) return;
  static const BallType specials[] = {BallType::MultiColor, BallType::Bomb, BallType::Color, BallType::BanhSet};
  BallType type;
  const int pick = engine::Random::Range(0, 10);
  if (pick < 4 && Corvane::Utils::IsNormalBall(*target))
    type = target->type;  // likely to make a run
  else if (pick == 4)
    type = specials[engine::Random::Range(0, 4)];
  else if (!SphereController::currentTypes.empty())
    type = SphereController::currentTypes[static_cast<size_t>(
                                              engine::Random::Range(0, static_cast<int>(SphereController::currentTypes.size())))]
               .type;
  else
    type = BallType::Sphere1;
  level.FireAt(type, *target);
}

TEST(ChainSoak, LinksOrderAndCountersHoldUnderRandomFire) {
  const std::string waves = R"([
      {"ballFrom": 25, "ballTo": 30, "SoLuongMauBall": 4, "KhoangCachBall": 12},
      {"delay": 6, "listBalls": "1 1 2 h 2 3 3 4i2 4 1p1 b b b 2 2 u v 3 3 1 1"},
      {"delay": 8, "ballFrom": 20, "ballTo": 30, "numHidden": 2, "numBlack": 3, "Convat": 1, "ConSo": 1,
       "Ice": 3, "IceCover": 2, "Protect": 2, "ProtectCover": 1, "SoLuongMauBall": 5, "KhoangCachBall": 20},
      {"delay": 10, "ballFrom": 30, "ballTo": 40, "SoLuongMauBall": 3, "isRamdomIce": true, "Ice": 4}
  ])";
  std::string all = waves.substr(0, waves.size() - 1);
  for (int i = 0; i < 14; ++i)
    all += R"(, {"delay": 12, "ballFrom": 25, "ballTo": 35, "numHidden": 1, "SoLuongMauBall": 4, "KhoangCachBall": 15})";
  all += "]";
  ChainFixture level(OnePathLevel(all, R"("speed": 0.9, "maxSameBalls": 3, )"), 11);
  ASSERT_TRUE(level.started());

  int busyFrames = 0, longestBusy = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    if (GameState::IsNormal() && engine::Random::Range(0, 8) == 0) FireRandomShot(level);
    level.Step();
    DiscardLostShots(level);
    const std::string broken = BrokenInvariant(level);
    ASSERT_TRUE(broken.empty()) << "frame " << frame << ": " << broken;
    busyFrames = GameState::IsNormal() ? 0 : busyFrames + 1;
    longestBusy = std::max(longestBusy, busyFrames);
  }
  // Every busy spell of the board ends: a shot lands, a join completes, a roll-back meets.
  EXPECT_LT(longestBusy, 60 * 20) << "the board stayed busy for " << longestBusy << " frames";
  RecordProperty("longest_busy_frames", longestBusy);
  RecordProperty("balls_in_hole", level.main().numBallFallHoles);
}

}  // namespace
}  // namespace zindra
