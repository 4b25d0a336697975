/*
 * Checks what happens when a ball touches something: a shot meeting the chain, groups of the chain
 * meeting each other, or a ball meeting a tagged object such as a shield or boss fire. The chain
 * tests lay out groups on a path, fire or set a head moving, and step the scene so that the
 * contact arises by itself. The tagged-object tests call the trigger handler directly, without
 * stepping. GameState is shared by all balls, so many tests end by checking that a finished
 * contact has put it back to normal.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/bosses/flower_shots.h"
#include "game/bosses/khien_ball.h"
#include "tests/game/core/sphere_test_scene.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::BallScene;
using test::MakeTagged;
using T = BallType;

// One choice between the two free places beside a hit ball. The test passes a zero vector as the
// first argument, so front and back read as offsets from the origin.
struct SideCase {
  const char* name;
  Vec3 flight, front, back;
  InsertSide expected;
};

// In the third case the front slot is nearer, 0.51 against 0.56, but lies about 79 degrees off the
// flight while the back one is only 10 degrees off, so the back wins. In the fifth the angles are
// about 37 and 41 degrees, too alike to matter, and the nearer front slot is taken.
TEST(SphereContacts, ShotsTakeTheNearerSlotUnlessTheOtherLiesClearlyAlongTheFlight) {
  const Vec3 up{0, 1, 0};
  const SideCase cases[] = {
      {"front much nearer", up, {0.3f, 0.5f}, {-0.7f, 0.5f}, InsertSide::Front},
      {"back much nearer", up, {-0.7f, 0.5f}, {0.3f, 0.5f}, InsertSide::Back},
      {"front a bit nearer, back along the flight", up, {0.5f, 0.1f}, {-0.1f, 0.55f}, InsertSide::Back},
      {"back a bit nearer, front along the flight", up, {-0.1f, 0.55f}, {0.5f, 0.1f}, InsertSide::Front},
      {"front a bit nearer, angles alike", up, {0.3f, 0.4f}, {-0.35f, 0.4f}, InsertSide::Front},
      {"a dead tie goes behind", up, {0.3f, 0.4f}, {-0.3f, 0.4f}, InsertSide::Back},
      {"no flight direction: nearer wins", {}, {0.3f, 0.5f}, {-0.35f, 0.5f}, InsertSide::Front},
  };
  for (const SideCase& c : cases) EXPECT_EQ(ChooseInsertSide({}, c.flight, c.front, c.back), c.expected) << c.name;
}

TEST(SphereContacts, AShotInsertsAndSlidesInOnTheSideItCameFrom) {
  BallScene scene;
  // A standing chain keeps the aim points and the expected places fixed while the shot flies.
  scene.chain->defaultSpeed = 0;
  // Kinds are listed from the head, the ball nearest the hole, which sits at 8 along the path; the
  // others follow behind it. Types() reads in the same order.
  auto g = scene.AddGroup({T::Sphere1, T::Sphere2, T::Sphere3}, 8);
  // Slightly toward the hole from the middle ball: it goes in front of it.
  Sphere& shot = scene.FireUpAt(T::Sphere5, g[1]->transform().position() + Vec3{0.12f, 0, 0});
  scene.StepSeconds(1);
  ASSERT_EQ(shot.status, BallStatus::Moving);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere5, T::Sphere2, T::Sphere3}));
  // The links must agree with the order: the leader is the ball on the hole's side, the follower
  // the one toward the entrance.
  EXPECT_EQ(shot.Leader(), g[0]);
  EXPECT_EQ(shot.Follower(), g[1]);
  EXPECT_TRUE(GameState::IsNormal());
}

TEST(SphereContacts, AShotPassesThroughWhileAnotherBallIsJoining) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  scene.AddGroup({T::Sphere1, T::Sphere2, T::Sphere3}, 8);
  // No ball is really joining; setting the state alone is enough to make the shot ignore the
  // chain.
  GameState::BeginJoining();  // someone else is sliding in
  Sphere& shot = scene.FireUpAt(T::Sphere4, scene.PointAt(7.5f));
  scene.StepSeconds(0.3f);
  EXPECT_EQ(shot.status, BallStatus::Flying);
  EXPECT_GT(shot.transform().position().y, 1.0f);
  EXPECT_EQ(scene.chain->Count(), 3);
  // Neither the joining begun above nor the shot's flight has ended, so both are still held on top
  // of the resting state.
  EXPECT_EQ(GameState::states.size(), 3u);
}

// The limit lies somewhere between 0.6 and 0.9 along the path. Below it the shot is destroyed and
// the chain keeps its single ball; beyond it the shot joins.
TEST(SphereContacts, AShotAtABallByTheEntranceIsLost) {
  struct Case {
    float along;
    bool inserts;
  };
  for (Case c : {Case{0.4f, false}, Case{0.6f, false}, Case{0.9f, true}}) {
    SCOPED_TRACE(c.along);
    BallScene scene;
    scene.chain->defaultSpeed = 0;
    Sphere& target = scene.Add(T::Sphere1, c.along);
    // A Ref, because the shot may be destroyed while stepping. It then turns false, where a plain
    // reference would dangle.
    engine::Ref<Sphere> shot = &scene.FireUpAt(T::Sphere2, target.transform().position());
    scene.StepSeconds(0.5f);
    EXPECT_EQ(scene.chain->Count(), c.inserts ? 2 : 1);
    EXPECT_EQ(static_cast<bool>(shot), c.inserts);
    EXPECT_TRUE(GameState::IsNormal());
  }
}

TEST(SphereContacts, AShotThroughAPusherIntoTheHeadBehindTakesThePushersPlace) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto front = scene.AddGroup({T::Sphere1, T::Sphere2, T::Pusher}, 8);
  // The next group waits a little behind the pusher.
  const float headAlong = 8 - 3 * BallScene::D - 0.1f;
  auto rear = scene.AddGroup({T::Sphere3, T::Sphere3}, headAlong);
  // The middle between the pusher and the waiting head. The shot is aimed 0.05 to the pusher's
  // side of it, so that it meets both.
  const float between = (scene.Along(*front[2]) + headAlong) / 2;
  engine::Ref<Sphere> pusher = front[2];
  Sphere& shot = scene.FireUpAt(T::Sphere4, scene.PointAt(between + 0.05f), 0.8f);
  scene.StepSeconds(1);
  ASSERT_EQ(shot.status, BallStatus::Moving);
  EXPECT_FALSE(pusher);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere2, T::Sphere4, T::Sphere3, T::Sphere3}));
  // The links must skip the destroyed pusher: the shot follows the ball that was ahead of it and
  // leads the rear group.
  EXPECT_EQ(shot.Leader(), front[1]);
  EXPECT_EQ(shot.Follower(), rear[0]);
}

TEST(SphereContacts, HittingAnIcedBallBreaksALayerAndStillInserts) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({T::Sphere1, T::Sphere2, T::Sphere3}, 8);
  g[1]->iceLayer = 2;
  // Aimed 0.12 to the entrance side of the iced ball, so the shot ends up behind it. The hit costs
  // one layer, 2 to 1, and does not use up the shot.
  Sphere& shot = scene.FireUpAt(T::Sphere4, g[1]->transform().position() - Vec3{0.12f, 0, 0});
  scene.StepSeconds(1);
  EXPECT_EQ(g[1]->iceLayer, 1);
  EXPECT_EQ(shot.status, BallStatus::Moving);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere2, T::Sphere4, T::Sphere3}));
}

// The hit ball is g[3], so the reach is g[1] to g[5]. The Convat at g[4] keeps its kind but still
// takes up one of the two places on its side: g[5] is painted, g[6] is not.
TEST(SphereContacts, AColourShotRepaintsTwoBallsEachSideButNoCreature) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({T::Sphere1, T::Sphere1, T::Sphere2, T::Sphere3, T::Convat, T::Sphere2, T::Sphere1}, 8);
  Sphere& colour = scene.Make(T::Color, g[3]->transform().position() + Vec3{0, -1, 0});
  // Counted from 0, so 4 paints Sphere5. This shot is prepared by hand to give it its colour
  // before Fly() is called.
  colour.colorIndex = 4;
  colour.status = BallStatus::Preparing;
  colour.flyingDirection = {0, 1, 0};
  colour.Fly();
  engine::Ref<Sphere> shot = &colour;
  scene.StepSeconds(0.5f);
  EXPECT_FALSE(shot);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere5, T::Sphere5, T::Sphere5, T::Convat, T::Sphere5, T::Sphere1}));
  // The colour counts must follow the repaint: four balls became Sphere5, one of the three Sphere1
  // was lost to it, and no Sphere2 is left.
  EXPECT_EQ(SphereController::CountOf(T::Sphere5), 4);
  EXPECT_EQ(SphereController::CountOf(T::Sphere1), 2);
  EXPECT_EQ(SphereController::CountOf(T::Sphere2), 0);
  EXPECT_FALSE(GameState::IsFlying());
}

// The hit on g[3] takes g[1] to g[5], leaving the two ends. The bomb goes as well and never joins
// the chain.
TEST(SphereContacts, ABombShotTakesTheBallAndTwoEachSide) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5, T::Sphere1, T::Sphere2}, 8);
  engine::Ref<Sphere> bomb = &scene.FireUpAt(T::Bomb, g[3]->transform().position());
  scene.StepSeconds(0.5f);
  EXPECT_FALSE(bomb);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere2}));
  EXPECT_FALSE(GameState::IsFlying());
}

// The hit on g[2] reaches g[0] to g[4]. The bare balls g[0], g[2] and g[4] go, while a covered
// ball pays with one layer and stays: g[1] loses its only ice and g[3] drops from 2 protect layers
// to 1. g[5] is out of reach.
TEST(SphereContacts, AClearingShotRemovesTwoEachSideOrStripsOneCover) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({T::Sphere1, T::Sphere2, T::Sphere3, T::Sphere4, T::Sphere5, T::Sphere1}, 8);
  g[1]->iceLayer = 1;
  g[3]->protectLayer = 2;
  engine::Ref<Sphere> shot = &scene.FireUpAt(T::BanhSet, g[2]->transform().position());
  scene.StepSeconds(0.5f);
  EXPECT_FALSE(shot);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere2, T::Sphere4, T::Sphere1}));
  EXPECT_EQ(g[1]->iceLayer, 0);
  EXPECT_EQ(g[3]->protectLayer, 1);
  EXPECT_TRUE(GameState::IsNormal());
}

TEST(SphereContacts, AJoinerThatReachesTheGroupAheadTakesItAsItsLeader) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto front = scene.AddGroup({T::Sphere1, T::Sphere2}, 8);
  // Leaves a gap of 0.3 to the group ahead, too little for a whole ball, so the joiner must touch
  // that group while it slides in.
  auto rear = scene.AddGroup({T::Sphere3, T::Sphere4}, 8 - 2 * BallScene::D - 0.3f);
  // In front of the rear head, whose slot reaches into the group ahead.
  Sphere& shot = scene.FireUpAt(T::Sphere5, rear[0]->transform().position() + Vec3{0.15f, 0, 0}, 0.7f);
  scene.StepSeconds(1);
  ASSERT_EQ(shot.status, BallStatus::Moving);
  EXPECT_EQ(shot.Leader(), front[1]);
  EXPECT_EQ(rear[0]->Leader(), &shot);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere2, T::Sphere5, T::Sphere3, T::Sphere4}));
  // The chain's own speed is 0, so the gap can only have grown through the insertion. This checks
  // that the joiner really made room for itself, with 0.05 of slack.
  EXPECT_GE(shot.GetDistance(*rear[0], *front[1]), Sphere::ROOM_FOR_ONE - 0.05f);
}

// Neither shot enters the chain. The first is used up and sets Isso with the count still 3; the
// second takes the number ball out with it, leaving its two neighbours.
TEST(SphereContacts, ANumberBallOpensOnTheFirstHitAndGoesOnTheSecond) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto g = scene.AddGroup({T::Sphere1, T::Conso, T::Sphere2}, 8);
  engine::Ref<Sphere> first = &scene.FireUpAt(T::Sphere3, g[1]->transform().position());
  scene.StepSeconds(0.5f);
  EXPECT_FALSE(first);
  EXPECT_TRUE(g[1]->Isso);
  EXPECT_EQ(scene.chain->Count(), 3);
  scene.FireUpAt(T::Sphere3, g[1]->transform().position());
  scene.StepSeconds(0.5f);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere2}));
  EXPECT_TRUE(GameState::IsNormal());
}

// The count is shared by all balls, so a new ball is made for each hit; one that is already iced
// would not be counted. Hit 30 still freezes and starts the count over, so after 32 hits it stands
// at 2.
TEST(SphereContacts, ThunderFreezesFromTheFifteenthHitToTheThirtiethThenCountsAgain) {
  BallScene scene;
  engine::Collider& thunder = MakeTagged(scene.e, "thunder");
  for (int hit = 1; hit <= 32; ++hit) {
    Sphere& ball = scene.Make(T::Sphere2, {0, -20, 0});
    ball.OnTriggerEnter(thunder);
    EXPECT_EQ(ball.iceLayer, hit >= 15 && hit <= 30 ? 1 : 0) << "hit " << hit;
  }
  EXPECT_EQ(Sphere::soluongbang, 2);
  // Balls that cannot freeze do not count.
  for (T kind : {T::Hidden, T::Black, T::Convat, T::Conso, T::Pusher}) scene.Make(kind).OnTriggerEnter(thunder);
  Sphere& iced = scene.Make(T::Sphere1);
  iced.iceLayer = 1;
  iced.OnTriggerEnter(thunder);
  // Still 2: neither the five kinds above nor the ball that already had ice moved the count.
  EXPECT_EQ(Sphere::soluongbang, 2);
}

// Boss3Fire adds protect up to 2 and IceFire adds ice up to 3. A ball with one sort of cover does
// not take the other, so a ball with 1 ice is left as it was by Boss3Fire.
TEST(SphereContacts, BossFireAddsCoversUpToTheirLimits) {
  struct Case {
    const char* tag;
    int ice, protect;
    int iceAfter, protectAfter;
  };
  const Case cases[] = {
      {"Boss3Fire", 0, 0, 0, 1}, {"Boss3Fire", 0, 1, 0, 2}, {"Boss3Fire", 0, 2, 0, 2}, {"Boss3Fire", 1, 0, 1, 0},
      {"IceFire", 0, 0, 1, 0},   {"IceFire", 2, 0, 3, 0},   {"IceFire", 3, 0, 3, 0},   {"IceFire", 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " on ice " << c.ice << " protect " << c.protect);
    BallScene scene;
    Sphere& ball = scene.Make(T::Sphere3);
    ball.iceLayer = c.ice;
    ball.protectLayer = c.protect;
    engine::Collider& fire = MakeTagged(scene.e, c.tag);
    ball.OnTriggerEnter(fire);
    EXPECT_EQ(ball.iceLayer, c.iceAfter);
    EXPECT_EQ(ball.protectLayer, c.protectAfter);
    const bool used = c.iceAfter != c.ice || c.protectAfter != c.protect;
    // A fire that added a layer has its collider switched off; one that changed nothing stays on.
    EXPECT_EQ(fire.enabled(), !used);
  }
}

// The ball's type becomes Hidden, but the count goes by hiddenType. Destroying it must take one
// off the colour underneath, or that colour would stay counted with no ball left.
TEST(SphereContacts, ConcealingKeepsTheColourCountedUnderneath) {
  BallScene scene;
  Sphere& ball = scene.Add(T::Sphere4, 5);
  ASSERT_EQ(SphereController::CountOf(T::Sphere4), 1);
  ball.OnTriggerEnter(MakeTagged(scene.e, "BallAn"));
  EXPECT_EQ(ball.type, T::Hidden);
  EXPECT_EQ(ball.hiddenType, T::Sphere4);
  EXPECT_EQ(SphereController::CountOf(T::Sphere4), 1);
  ball.MyDestroy();
  EXPECT_EQ(SphereController::CountOf(T::Sphere4), 0);
}

// The shots are fired far up at y 40 and the handler is called directly, so no time passes and
// nothing else is touched. A broken shield has no colour left to match, and the second shot, here
// a MultiColor, removes it.
TEST(SphereContacts, AShieldIsBrokenByAnotherColourAndDestroyedByTheNextShot) {
  BallScene scene;
  engine::Collider& shieldCollider = MakeTagged(scene.e, "Shield");
  auto& shield = shieldCollider.gameObject().AddComponent<KhienBall>();
  shield.type = KhienBall::Type::Shield2;

  Sphere& first = scene.Fire(T::Sphere1, {0, 40, 0}, {0, 1, 0});
  first.OnTriggerEnter(shieldCollider);
  EXPECT_EQ(shield.type, KhienBall::Type::ShieldBroken);
  EXPECT_EQ(first.status, BallStatus::Destroyed);
  // Destroying is only marked at first, so the object can still be asked. Here it must not be
  // marked yet: the first shot costs the shield its colour, not its life.
  EXPECT_FALSE(shieldCollider.gameObject().IsDestroying());
  EXPECT_TRUE(GameState::IsNormal());

  Sphere& second = scene.Fire(T::MultiColor, {0, 40, 0}, {0, 1, 0});
  second.OnTriggerEnter(shieldCollider);
  EXPECT_EQ(second.status, BallStatus::Destroyed);
  EXPECT_TRUE(shieldCollider.gameObject().IsDestroying());
  EXPECT_TRUE(GameState::IsNormal());
}

// The shot is Sphere3 and the shield Shield3, so the broken stage is skipped. The shot is used up
// all the same.
TEST(SphereContacts, AShieldOfTheShotsColourGoesAtOnce) {
  BallScene scene;
  engine::Collider& shieldCollider = MakeTagged(scene.e, "Shield");
  shieldCollider.gameObject().AddComponent<KhienBall>().type = KhienBall::Type::Shield3;
  Sphere& shot = scene.Fire(T::Sphere3, {0, 40, 0}, {0, 1, 0});
  shot.OnTriggerEnter(shieldCollider);
  EXPECT_EQ(shot.status, BallStatus::Destroyed);
  EXPECT_TRUE(shieldCollider.gameObject().IsDestroying());
}

TEST(SphereContacts, OnlyFlyingBallsAreLostToItemsArmedFlowersAndRings) {
  BallScene scene;
  // The ball reads the touched shot's own state.
  engine::Collider& key = MakeTagged(scene.e, "Key");
  auto& flower = key.gameObject().AddComponent<Flowerdan>();
  struct Case {
    const char* tag;
    bool armed;
    bool exits;
    BallStatus status;
    bool lost;
  };
  const Case cases[] = {
      {"Item", false, false, BallStatus::Flying, true},      {"Item", false, false, BallStatus::Moving, false},
      {"Key", true, false, BallStatus::Flying, true},        {"Key", false, false, BallStatus::Flying, false},
      {"ProtectRing", false, true, BallStatus::Flying, true}, {"ProtectRing", false, true, BallStatus::Moving, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << (c.armed ? " armed" : "") << " status " << static_cast<int>(c.status));
    // The unarmed Key case leaves its ball in flight, so the shared state is reset to keep one
    // case from leaking into the next.
    GameState::Init();
    // For a Key the tag is not enough: the flower's nobom decides whether the ball is lost.
    flower.nobom = c.armed;
    Sphere& ball = c.status == BallStatus::Flying ? scene.Fire(T::Sphere1, {0, 30, 0}, {0, 1, 0}) : scene.Make(T::Sphere1);
    // The Key cases need the one collider whose object carries the flower; the other tags get a
    // new object each time.
    engine::Collider& other = std::string(c.tag) == "Key" ? key : MakeTagged(scene.e, c.tag);
    // The ring takes a ball that leaves it, the other two take one that enters.
    if (c.exits)
      ball.OnTriggerExit(other);
    else
      ball.OnTriggerEnter(other);
    EXPECT_EQ(ball.status == BallStatus::Destroyed, c.lost);
    // Losing the ball must also end the flight state; a ball that is spared keeps it.
    EXPECT_EQ(GameState::IsFlying(), c.status == BallStatus::Flying && !c.lost);
  }
}

// The groups start 0.5 apart and close at 7 back plus 1 forward, so they meet after about 0.06 s,
// well within the half second stepped.
TEST(SphereContacts, AHeadCatchingAGroupRollingBackJoinsItAndTakesItsMotion) {
  BallScene scene;
  scene.chain->defaultSpeed = 1;
  auto front = scene.AddGroup({T::Sphere1, T::Sphere2}, 8);
  auto rear = scene.AddGroup({T::Sphere2, T::Sphere3}, 8 - 2 * BallScene::D - 0.5f);
  scene.Step();
  // A roll back is set up by hand: first the shared state, then speed and direction on the head,
  // and OnHeadChanged last, once both are set.
  GameState::BeginReversing();
  front[0]->speed = Sphere::REVERSE_SPEED;
  front[0]->SetDirection(-1);
  front[0]->OnHeadChanged();
  scene.StepSeconds(0.5f);
  EXPECT_EQ(rear[0]->Leader(), front[1]);
  // The meeting turns the front group forward again at the rear head's speed, and ends the
  // reversing state.
  EXPECT_EQ(front[0]->direction, 1);
  EXPECT_EQ(front[0]->speed, rear[0]->speed);
  EXPECT_TRUE(GameState::IsNormal());
}

// Balls left overlapping can let a roll back pass the group it rolls to meet without a
// touch; it then ends at the path's start instead of keeping the board busy for good.
TEST(SphereContacts, ARollBackThatMeetsNothingEndsAtThePathsStart) {
  BallScene scene;
  scene.chain->defaultSpeed = 0.5f;
  auto group = scene.AddGroup({T::Sphere1, T::Sphere2}, 3);
  scene.Step();
  GameState::BeginReversing();
  group[0]->speed = Sphere::REVERSE_SPEED;
  group[0]->SetDirection(-1);
  group[0]->OnHeadChanged();
  scene.StepSeconds(2);
  EXPECT_TRUE(GameState::IsNormal());
  EXPECT_EQ(group[0]->direction, 1);
  EXPECT_EQ(group[0]->speed, 0.5f);
  // Back at the start after 3 / 7 s, forward again at the chain's speed since.
  EXPECT_NEAR(scene.Along(*group[0]), 0.5f * (2 - 3.0f / Sphere::REVERSE_SPEED), 0.05f);
}

TEST(SphereContacts, AHeadCatchingAPusherBlowsItUpAndJoinsTheBallsAheadOfIt) {
  BallScene scene;
  scene.chain->defaultSpeed = 0;
  auto front = scene.AddGroup({T::Sphere1, T::Sphere2, T::Pusher}, 8);
  auto rear = scene.AddGroup({T::Sphere4, T::Sphere4}, 8 - 3 * BallScene::D - 0.3f);
  engine::Ref<Sphere> pusher = front[2];
  scene.Step();
  // Only the rear head is given a speed. At 2 it covers the gap of 0.3 in about 0.15 s, while the
  // front group stands still.
  rear[0]->speed = 2;
  rear[0]->OnHeadChanged();
  scene.StepSeconds(1);
  EXPECT_FALSE(pusher);
  // The new leader is the ball ahead of the pusher, not the pusher that was touched, so no link to
  // the destroyed ball remains.
  EXPECT_EQ(rear[0]->Leader(), front[1]);
  EXPECT_EQ(scene.Types(), (std::vector<T>{T::Sphere1, T::Sphere2, T::Sphere4, T::Sphere4}));
}

}  // namespace
}  // namespace zindra
