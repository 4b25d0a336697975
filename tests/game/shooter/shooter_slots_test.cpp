/*
 * Checks how the shooter keeps its loaded and next slots filled through shots, swaps, special
 * loads and colour updates, and where the two balls sit as the cannon moves. A shot or a swap
 * changes the slots within the call, a special load takes effect on a later frame, and a running
 * swap puts off both loads and colour updates. The tests therefore depend on exactly where they
 * step the level. Most use a cannon fixed at the origin and press in world units, while the last
 * two add a camera and real screen sizes. Colours on the paths, screen size and play area are
 * static state outside the level object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/progress/c_utils.h"
#include "game/scenes/scene_kit.h"
#include "game/shooter/move_canon.h"
#include "tests/game/shooter/shooter_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::OnePathLevel;
using test::kDown;
using test::QuietLevel;
using test::ShooterFixture;

// Matches the cannonPosition of [0, 0] that QuietLevel writes, so a press here lands on the cannon
// only in levels built that way.
constexpr Vec3 kCannon{0, 0, 0};

// Slot 0 is the loaded ball and any other index means the next one. The ball must be that very
// object, be in Preparing state and lie on the slot's anchor. Position is measured against the
// anchor and not a fixed point, so the check still works after the cannon has moved.
bool InSlot(const BallShooter& shooter, int slot, const Sphere* ball) {
  const Sphere* held = slot == 0 ? shooter.LoadedBall() : shooter.NextBall();
  // Two null pointers would compare equal, so the second condition keeps an empty slot from
  // counting as filled and guards the dereferences below.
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
  // World scale is compared, so any scaling by parent objects counts too.
  EXPECT_LT(shooter.NextBall()->transform().lossyScale().x, shooter.LoadedBall()->transform().lossyScale().x);
  EXPECT_EQ(shooter.LoadedType(), shooter.LoadedBall()->type);
}

TEST(ShooterSlots, AShotMovesTheNextBallUpAndDrawsANewOne) {
  ShooterFixture level(QuietLevel());
  level.Step();
  BallShooter& shooter = level.shooter();
  // Taken before the shot, because afterwards NextBall() returns the newly drawn ball. Comparing
  // pointers instead of colours matters, since the new ball may well have the same colour as the
  // old one.
  Sphere* next = shooter.NextBall();
  ASSERT_TRUE(shooter.AimAndFire(kDown));
  // No frame runs between the shot and these checks: the next ball has to be in slot 0 by the time
  // AimAndFire returns.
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
  // Held far longer than one swap takes, so a swap that repeated while the pointer stays down
  // would have time to start and show up in the slots or in a flying ball.
  level.Step(60);
  EXPECT_TRUE(shooter.isCannonPointerDown());
  EXPECT_TRUE(InSlot(shooter, 0, next));
  EXPECT_TRUE(InSlot(shooter, 1, loaded));
  EXPECT_FALSE(shooter.flyingBall);
  // Released elsewhere: the hold still ends, and the field touch that follows fires.
  level.Release(kDown);
  // Pointer events are queued, so the release only shows in the shooter's state after a frame has
  // run.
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
  // This is the third swap: slot 0 held next after the first, loaded after the second, and holds
  // next again now.
  EXPECT_TRUE(InSlot(shooter, 0, next));
  EXPECT_FALSE(shooter.flyingBall);
}

TEST(ShooterSlots, SwapIsAllowedWhileABallFlies) {
  ShooterFixture level(QuietLevel());
  level.Step();
  BallShooter& shooter = level.shooter();
  ASSERT_TRUE(shooter.AimAndFire(kDown));
  // Read after the shot, so this is the ball that has just moved up from the next slot. It must be
  // found in slot 1 straight after Swap(), without a frame in between.
  Sphere* loaded = shooter.LoadedBall();
  EXPECT_TRUE(shooter.Swap());
  EXPECT_TRUE(InSlot(shooter, 1, loaded));
}

// One special load and what it must leave in the slots. The pointer type selects the overload
// without arguments, the one that ends no flight; nextToo is true when the load fills the next
// slot as well.
struct LoadCase {
  const char* name;
  void (BallShooter::*load)();
  BallType loaded;
  bool nextToo;
};

// Shared by three tests: loading at rest, loading during a swap, and keeping special balls on a
// colour update. A row added here goes through all of them, so nextToo has to be right for each.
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
    // Kept to show that a load with nextToo false leaves the very same ball in the next slot, not
    // merely one of the same colour.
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
    // Pointer equality shows that the second request did not replace the special ball with a fresh
    // one of the same type.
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
    // Six frames must still fall inside the swap. The load then has 20 more to appear, so a swap
    // lasting beyond about 26 frames, or ending within six, breaks this test.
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
  // The rainbow goes first because it would fill both slots. The bomb only takes slot 0, so if the
  // dropped request had run as well, a rainbow would be left in the next slot and the last check
  // would catch it.
  shooter.CreateMultiColors();
  shooter.CreateBomb();
  level.StepSeconds(0.5f);
  EXPECT_EQ(shooter.LoadedType(), BallType::Bomb);
  EXPECT_NE(shooter.NextType(), BallType::MultiColor);
}

// Builds a value for the static SphereController::currentTypes, letting a test choose which
// colours count as present without a chain that holds them. The second member is the same in every
// entry, so no colour is set apart by it.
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
    // With a single colour in the list the outcome is fixed whatever the seed drew at the start.
    // The seeds only vary which balls have to be replaced.
    SphereController::currentTypes = OnThePaths({BallType::Sphere4});
    // No swap is running, so the replacement must be complete, with both balls in place, when the
    // call returns.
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
    // Moves the special ball from slot 0 to slot 1, which puts an ordinary ball up for UpdateBalls
    // to replace and starts the swap that it has to wait for.
    ASSERT_TRUE(shooter.Swap());
    SphereController::currentTypes = OnThePaths({BallType::Sphere5});
    Sphere* loaded = shooter.LoadedBall();
    shooter.UpdateBalls();
    EXPECT_EQ(shooter.NextBall(), special);
    EXPECT_EQ(shooter.LoadedBall(), loaded) << "not during the swap";
    level.StepSeconds(0.3f);
    EXPECT_EQ(shooter.NextBall(), special);
    // After a bomb, the ball swapped up is ordinary and turns into Sphere5. The rainbow had filled
    // both slots, so the ball swapped up is a rainbow too and has to stay.
    EXPECT_EQ(shooter.LoadedType(), c.nextToo ? c.loaded : BallType::Sphere5);
  }
}

// The chain holds only the first two colours: the shooter never offers another, shot
// after shot.
TEST(ShooterSlots, OffersOnlyColoursOnThePaths) {
  ShooterFixture level(OnePathLevel(R"([{"listBalls": "1 2 1 2 2 1 1 2 1 2 2 1 1 2 1 2 2 1"}])",
                                    R"("cannonPosition": [0, 0], )"));
  // Colours are listed only as the wave brings them in, so wait until both are known; the update
  // that follows clears out balls drawn before that.
  ASSERT_TRUE(level.StepUntil([] { return SphereController::currentTypes.size() == 2; }, 300));
  BallShooter& shooter = level.shooter();
  shooter.UpdateBalls();
  for (int shot = 0; shot < 12; ++shot) {
    for (std::optional<BallType> t : {shooter.LoadedType(), shooter.NextType()}) {
      ASSERT_TRUE(t);
      EXPECT_TRUE(*t == BallType::Sphere1 || *t == BallType::Sphere2) << "shot " << shot;
    }
    // AimAndFire refuses while an earlier shot is in the air, so it is tried again frame by frame.
    // Shots go down, away from the chain, which keeps both colours on the path.
    ASSERT_TRUE(level.StepUntil([&] { return shooter.AimAndFire(kDown); }, 120));
  }
}

// The chain's own explosion tells the shooter: once the last ball of a colour is gone, that
// colour is no longer loaded.
TEST(ShooterSlots, ExplodingTheLastBallsOfAColourDropsItFromTheShooter) {
  // Counts slots that held the doomed colour before the explosion, over all seeds. If it stayed at
  // zero, the checks below could pass without anything having been dropped.
  int loadedBefore = 0;
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ShooterFixture level(OnePathLevel(R"([{"listBalls": "2 2 2 1 1 2 2 2"}])", R"("cannonPosition": [0, 0], )"), seed);
    // The wave is 3 + 2 + 3 = 8 balls, so this waits until the whole of it is on the path.
    ASSERT_TRUE(level.StepUntil([&] { return level.chain().Count() == 8 && GameState::IsNormal(); }, 600));
    BallShooter& shooter = level.shooter();
    shooter.UpdateBalls();
    for (std::optional<BallType> t : {shooter.LoadedType(), shooter.NextType()})
      if (t == BallType::Sphere1) ++loadedBefore;
    Sphere* target = nullptr;
    for (const engine::Ref<Sphere>& ball : level.chain().spheres)
      if (ball && ball->type == BallType::Sphere1) target = ball.get();
    ASSERT_NE(target, nullptr);
    // The shot joins the two balls of colour 1, the only ones in the wave, so the run of three
    // takes the colour off the path.
    level.FireAt(BallType::Sphere1, *target);
    ASSERT_TRUE(level.StepUntil([] { return SphereController::CountOf(BallType::Sphere1) == 0; }, 240));
    // UpdateBalls is deliberately not called after the explosion: the change of colours has to
    // reach the shooter from the chain within these frames.
    level.Step(2);
    EXPECT_EQ(shooter.LoadedType(), BallType::Sphere2);
    EXPECT_EQ(shooter.NextType(), BallType::Sphere2);
  }
  EXPECT_GT(loadedBefore, 0) << "no seed loaded the colour that went";
}

// Phones from 16:9 to 21:9, a 4:3 tablet, the desktop window and a landscape full screen.
struct ScreenSize {
  int width, height;
};
// The swing test picks entries 0 and 5 by index, width to height 0.5625 and 1.25, so new sizes
// belong at the end.
constexpr ScreenSize kScreens[] = {{720, 1280}, {1080, 2340}, {1080, 2520}, {1536, 2048}, {530, 942}, {1280, 1024}};

// A level whose cannon slides under the touch along the bottom, seen by the game's camera
// on a screen of `size`; the screen and the play area go back to the design size after.
class SlidingCannon {
 public:
  explicit SlidingCannon(ScreenSize size)
      : level_(OnePathLevel(R"([{"listBalls": "2 2 2 2 2 2 2 2 2 2 2 2"}])",
                            R"("cannonPosition": [0, -5.5], "shooterType": "Up", )")) {
    // The camera lives in the level's scene. One frame then runs at the new size before a test
    // reads the play area or the balls' places.
    SceneKit::MakeCamera(level_.engine().scene(), engine::Color::Black());
    engine::Screen::SetSize(size.width, size.height);
    level_.Step();
  }
  // Screen size and play area outlive the level, so without this a later test would start with the
  // last size used here.
  ~SlidingCannon() {
    engine::Screen::SetSize(engine::Screen::kDesignWidth, engine::Screen::kDesignHeight);
    CUtils::SetPlayAreaHalfSize({3.6f, 6.4f});
  }

  ShooterFixture& level() { return level_; }

 private:
  ShooterFixture level_;
};

// Within half a pixel of the screen all round.
bool WholeOnScreen(const Sphere& ball) {
  const engine::Camera& camera = *engine::Camera::main();
  const Vec3 at = ball.transform().position();
  // Uses the ball's own world scale, so the smaller next ball is measured by its smaller outline.
  // A main camera must exist, which SlidingCannon provides.
  const float r = Sphere::RADIUS * ball.transform().lossyScale().x;
  const Vec3 lowerLeft = camera.WorldToScreenPoint(at - Vec3{r, r, 0});
  const Vec3 upperRight = camera.WorldToScreenPoint(at + Vec3{r, r, 0});
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  // Screen y is read as growing downwards: the upper corner is held against 0 and the lower one
  // against the height.
  return lowerLeft.x >= -0.5f && upperRight.x <= w + 0.5f && upperRight.y >= -0.5f && lowerLeft.y <= h + 0.5f;
}

// The next ball keeps its place on the cannon's right wherever the play area has room for
// it there, else it sits on the left, its cup under it.
void ExpectNextBallBesideTheCannon(ShooterFixture& level) {
  const BallShooter& shooter = level.shooter();
  // A failed ASSERT leaves only this helper; the calling test carries on with its loop.
  ASSERT_TRUE(InSlot(shooter, 1, shooter.NextBall()));
  const float x = level.cannon().position().x, next = shooter.NextBall()->transform().position().x;
  const float rim = x + cannon_rig::kNextX + Sphere::RADIUS * cannon_rig::kNextScale;
  // Comparing the two conditions for equality tests both ways: a ball on the right without room
  // fails, and so does one on the left when the right had room.
  EXPECT_EQ(next > x, rim <= CUtils::PlayAreaHalfSize().x) << "cannon at " << x << ", next ball at " << next;
  EXPECT_NEAR(level.cannon().Find("NextCup")->position().x, next, 1e-4f);
  EXPECT_TRUE(WholeOnScreen(*shooter.NextBall())) << "next ball at " << next;
}

// The cannon follows the touch as far as its loaded ball stays whole on the play area, and
// on every screen both balls stay whole on it wherever the touch is, there and back.
TEST(ShooterSlots, ASlidingCannonKeepsBothBallsOnScreen) {
  // The cannon is not reset between touches, so the order counts: 9 followed by 1 checks the way
  // back from the edge.
  const float touches[] = {-9, -3.6f, -3.4f, -2.5f, 0, 1.5f, 2.4f, 2.6f, 3, 3.3f, 3.5f, 9, 1, -3.5f};
  for (ScreenSize size : kScreens) {
    SlidingCannon sliding(size);
    ShooterFixture& level = sliding.level();
    BallShooter& shooter = level.shooter();
    const float halfWidth = CUtils::PlayAreaHalfSize().x, loadedRadius = Sphere::RADIUS;
    for (float touch : touches) {
      SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height << ", touch at x " << touch);
      ASSERT_TRUE(level.StepUntil([&] { return shooter.AimAndFire({touch, 3, 0}); }, 600));
      level.Step();
      const float x = level.cannon().position().x;
      // The loaded ball's rim decides. With a half width of 3.6, for example, a touch at 9 or -9
      // must leave the cannon 3.6 minus the radius from the middle; taking the absolute value lets
      // one check serve both edges.
      if (std::fabs(touch) + loadedRadius <= halfWidth)
        EXPECT_NEAR(x, touch, 1e-4f) << "the cannon goes under the touch";
      else
        EXPECT_NEAR(std::fabs(x) + loadedRadius, halfWidth, 1e-4f) << "the cannon stops with its ball at the edge";
      ASSERT_TRUE(InSlot(shooter, 0, shooter.LoadedBall()));
      EXPECT_TRUE(WholeOnScreen(*shooter.LoadedBall())) << "cannon at " << x;
      ExpectNextBallBesideTheCannon(level);
    }
  }
}

// While the level swings the cannon to the edge and back, the next ball changes sides on
// the way and stays on the screen.
TEST(ShooterSlots, TheNextBallStaysOnScreenWhileTheCannonSwingsToTheEdge) {
  for (ScreenSize size : {kScreens[0], kScreens[5]}) {
    SCOPED_TRACE(::testing::Message() << size.width << "x" << size.height);
    SlidingCannon sliding(size);
    ShooterFixture& level = sliding.level();
    engine::Scene& scene = level.engine().scene();
    engine::GameObject& b = scene.CreateObject("B");
    // The farthest place at which the loaded ball is still whole on the play area, at the height
    // of the level's own cannonPosition.
    b.transform().SetPosition({CUtils::PlayAreaHalfSize().x - Sphere::RADIUS, -5.5f, 0});
    auto& swing = scene.CreateObject("Mover").AddComponent<MoveCanon>();
    swing.pointA = &scene.CreateObject("A");
    swing.pointB = &b;
    swing.tweenArgs.speed = 6;
    bool wentLeft = false;
    for (int frame = 0; frame < 90; ++frame) {
      level.Step();
      SCOPED_TRACE(::testing::Message() << "frame " << frame);
      ExpectNextBallBesideTheCannon(level);
      // Remembers whether the ball was ever on the left. Without it the test could pass with a
      // cannon that never got near enough to the edge to force the change of side.
      wentLeft |= level.shooter().NextBall()->transform().position().x < level.cannon().position().x;
    }
    EXPECT_TRUE(wentLeft);
  }
}

}  // namespace
}  // namespace zindra
