#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "tests/game/shooter/shooter_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::OnePathLevel;
using test::kDown;
using test::QuietLevel;
using test::ShooterFixture;

constexpr Vec3 kCannon{0, 0, 0};

bool InSlot(const BallShooter& shooter, int slot, const Sphere* ball) {
  const Sphere* held = slot == 0 ? shooter.LoadedBall() : shooter.NextBall();
  if (held != ball || !ball) return false;
  const engine::GameObject* anchor = shooter.slots[static_cast<size_t>(slot)].transform.get();
  return ball->status == Sphere::Status::Preparing &&
         Vec3::Distance(ball->transform().position(), anchor->transform().position()) < 1e-4f;
}

TEST(ShooterSlots, BothSlotsFilledAtStartTheNextOneSmaller) {
  ShooterFixture level(QuietLevel());
  level.Step();
  const BallShooter& shooter = level.shooter();
  ASSERT_TRUE(InSlot(shooter, 0, shooter.LoadedBall()));
  ASSERT_TRUE(InSlot(shooter, 1, shooter.NextBall()));
  EXPECT_LT(shooter.NextBall()->transform().lossyScale().x, shooter.LoadedBall()->transform().lossyScale().x);
  EXPECT_EQ(shooter.LoadedType(), shooter.LoadedBall()->type);
}

TEST(ShooterSlots, AShotMovesTheNextBallUpAndDrawsANewOne) {
  ShooterFixture level(QuietLevel());
  level.Step();
  BallShooter& shooter = level.shooter();
  Sphere* next = shooter.NextBall();
  ASSERT_TRUE(shooter.AimAndFire(kDown));
  EXPECT_TRUE(InSlot(shooter, 0, next));
  EXPECT_TRUE(InSlot(shooter, 1, shooter.NextBall()));
  EXPECT_NE(shooter.NextBall(), next);
  EXPECT_EQ(shooter.flyingBall->status, Sphere::Status::Flying);
}

TEST(ShooterSlots, PressOnTheCannonSwapsOnceAndFiresNothingWhileHeld) {
  ShooterFixture level(QuietLevel());
  level.Step();
  BallShooter& shooter = level.shooter();
  Sphere* loaded = shooter.LoadedBall();
  Sphere* next = shooter.NextBall();
  level.PressAt(kCannon);
  level.Step(60);
  EXPECT_TRUE(shooter.isCannonPointerDown());
  EXPECT_TRUE(InSlot(shooter, 0, next));
  EXPECT_TRUE(InSlot(shooter, 1, loaded));
  EXPECT_FALSE(shooter.flyingBall);
  // Released elsewhere: the hold still ends, and the field touch that follows fires.
  level.Release(kDown);
  level.Step();
  EXPECT_FALSE(shooter.isCannonPointerDown());
  level.PressAt(kCannon);
  level.Step();
  level.Release(kCannon);
  level.Step(20);
  EXPECT_TRUE(InSlot(shooter, 0, loaded)) << "a second press swaps back";
  EXPECT_TRUE(InSlot(shooter, 1, next));
  EXPECT_FALSE(shooter.flyingBall);

  // A click on the cannon that is down and up within one frame swaps too, and is no shot.
  const Vec3 offCentre{0.3f, 0.2f, 0};
  level.PressAt(offCentre);
  level.Release(offCentre);
  level.Step(20);
  EXPECT_TRUE(InSlot(shooter, 0, next));
  EXPECT_FALSE(shooter.flyingBall);
}

TEST(ShooterSlots, SwapIsAllowedWhileABallFlies) {
  ShooterFixture level(QuietLevel());
  level.Step();
  BallShooter& shooter = level.shooter();
  ASSERT_TRUE(shooter.AimAndFire(kDown));
  Sphere* loaded = shooter.LoadedBall();
  EXPECT_TRUE(shooter.Swap());
  EXPECT_TRUE(InSlot(shooter, 1, loaded));
}

struct LoadCase {
  const char* name;
  void (BallShooter::*load)();
  BallType loaded;
  bool nextToo;
};

const LoadCase kLoads[] = {
    {"bomb", &BallShooter::CreateBomb, BallType::Bomb, false},
    {"colour shot", &BallShooter::CreateColor, BallType::Color, false},
    {"clearing ball", &BallShooter::CreateBanhSet, BallType::BanhSet, false},
    {"rainbow", &BallShooter::CreateMultiColors, BallType::MultiColor, true},
};

TEST(ShooterSlots, SpecialLoadsReplaceTheirSlotsOnTheNextFrame) {
  for (const LoadCase& c : kLoads) {
    SCOPED_TRACE(c.name);
    ShooterFixture level(QuietLevel());
    level.Step();
    BallShooter& shooter = level.shooter();
    Sphere* next = shooter.NextBall();
    (shooter.*c.load)();
    EXPECT_NE(shooter.LoadedType(), c.loaded) << "not before the next frame";
    level.Step();
    EXPECT_EQ(shooter.LoadedType(), c.loaded);
    EXPECT_TRUE(InSlot(shooter, 0, shooter.LoadedBall()));
    if (c.nextToo)
      EXPECT_EQ(shooter.NextType(), c.loaded);
    else
      EXPECT_EQ(shooter.NextBall(), next);
    // Asked again, the special ball already loaded stays as it is.
    Sphere* special = shooter.LoadedBall();
    (shooter.*c.load)();
    level.Step();
    EXPECT_EQ(shooter.LoadedBall(), special);
    EXPECT_TRUE(GameState::IsNormal());
  }
}

TEST(ShooterSlots, LoadDuringASwapWaitsForItsEnd) {
  for (const LoadCase& c : kLoads) {
    SCOPED_TRACE(c.name);
    ShooterFixture level(QuietLevel());
    level.Step();
    BallShooter& shooter = level.shooter();
    ASSERT_TRUE(shooter.Swap());
    (shooter.*c.load)();
    level.Step(6);
    EXPECT_TRUE(shooter.isExchanging());
    EXPECT_NE(shooter.LoadedType(), c.loaded);
    ASSERT_TRUE(level.StepUntil([&] { return shooter.LoadedType() == c.loaded; }, 20));
    EXPECT_FALSE(shooter.isExchanging());
  }
}

// Only the slot change asked last is carried out when the swap ends.
TEST(ShooterSlots, OnlyTheLastRequestDuringASwapIsCarriedOut) {
  ShooterFixture level(QuietLevel());
  level.Step();
  BallShooter& shooter = level.shooter();
  ASSERT_TRUE(shooter.Swap());
  shooter.CreateMultiColors();
  shooter.CreateBomb();
  level.StepSeconds(0.5f);
  EXPECT_EQ(shooter.LoadedType(), BallType::Bomb);
  EXPECT_NE(shooter.NextType(), BallType::MultiColor);
}

std::vector<SphereType> OnThePaths(std::initializer_list<BallType> types) {
  std::vector<SphereType> list;
  for (BallType t : types) list.push_back({t, 3});
  return list;
}

TEST(ShooterSlots, UpdateBallsDropsColoursNoChainHolds) {
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ShooterFixture level(QuietLevel(), seed);
    level.Step();
    BallShooter& shooter = level.shooter();
    SphereController::currentTypes = OnThePaths({BallType::Sphere4});
    shooter.UpdateBalls();
    EXPECT_EQ(shooter.LoadedType(), BallType::Sphere4);
    EXPECT_EQ(shooter.NextType(), BallType::Sphere4);
    EXPECT_TRUE(InSlot(shooter, 0, shooter.LoadedBall()));
    EXPECT_TRUE(InSlot(shooter, 1, shooter.NextBall()));
  }
}

TEST(ShooterSlots, UpdateBallsKeepsSpecialBallsAndWaitsForASwap) {
  for (const LoadCase& c : kLoads) {
    SCOPED_TRACE(c.name);
    ShooterFixture level(QuietLevel());
    level.Step();
    BallShooter& shooter = level.shooter();
    (shooter.*c.load)();
    level.Step();
    Sphere* special = shooter.LoadedBall();
    ASSERT_TRUE(shooter.Swap());
    SphereController::currentTypes = OnThePaths({BallType::Sphere5});
    Sphere* loaded = shooter.LoadedBall();
    shooter.UpdateBalls();
    EXPECT_EQ(shooter.NextBall(), special);
    EXPECT_EQ(shooter.LoadedBall(), loaded) << "not during the swap";
    level.StepSeconds(0.3f);
    EXPECT_EQ(shooter.NextBall(), special);
    EXPECT_EQ(shooter.LoadedType(), c.nextToo ? c.loaded : BallType::Sphere5);
  }
}

// The chain holds only the first two colours: the shooter never offers another, shot
// after shot.
TEST(ShooterSlots, OffersOnlyColoursOnThePaths) {
  ShooterFixture level(OnePathLevel(R"([{"listBalls": "1 2 1 2 2 1 1 2 1 2 2 1 1 2 1 2 2 1"}])",
                                    R"("cannonPosition": [0, 0], )"));
  ASSERT_TRUE(level.StepUntil([] { return SphereController::currentTypes.size() == 2; }, 300));
  BallShooter& shooter = level.shooter();
  shooter.UpdateBalls();
  for (int shot = 0; shot < 12; ++shot) {
    for (std::optional<BallType> t : {shooter.LoadedType(), shooter.NextType()}) {
      ASSERT_TRUE(t);
      EXPECT_TRUE(*t == BallType::Sphere1 || *t == BallType::Sphere2) << "shot " << shot;
    }
    ASSERT_TRUE(level.StepUntil([&] { return shooter.AimAndFire(kDown); }, 120));
  }
}

// The chain's own explosion tells the shooter: once the last ball of a colour is gone, that
// colour is no longer loaded.
TEST(ShooterSlots, ExplodingTheLastBallsOfAColourDropsItFromTheShooter) {
  int loadedBefore = 0;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ShooterFixture level(OnePathLevel(R"([{"listBalls": "2 2 2 1 1 2 2 2"}])", R"("cannonPosition": [0, 0], )"), seed);
    ASSERT_TRUE(level.StepUntil([&] { return level.chain().Count() == 8 && GameState::IsNormal(); }, 600));
    BallShooter& shooter = level.shooter();
    shooter.UpdateBalls();
    for (std::optional<BallType> t : {shooter.LoadedType(), shooter.NextType()})
      if (t == BallType::Sphere1) ++loadedBefore;
    Sphere* target = nullptr;
    for (const engine::Ref<Sphere>& ball : level.chain().spheres)
      if (ball && ball->type == BallType::Sphere1) target = ball.get();
    ASSERT_NE(target, nullptr);
    level.FireAt(BallType::Sphere1, *target);
    ASSERT_TRUE(level.StepUntil([] { return SphereController::CountOf(BallType::Sphere1) == 0; }, 240));
    level.Step(2);
    EXPECT_EQ(shooter.LoadedType(), BallType::Sphere2);
    EXPECT_EQ(shooter.NextType(), BallType::Sphere2);
  }
  EXPECT_GT(loadedBefore, 0) << "no seed loaded the colour that went";
}

}  // namespace
}  // namespace zindra
