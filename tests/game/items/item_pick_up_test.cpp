// Taking items: only a flying shot takes one, whichever side of the contact is told first;
// an item lives ten seconds; each kind's effect, and the shot's flight ends exactly once.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/art/template_names.h"
#include "game/core/game_state.h"
#include "game/core/sphere.h"
#include "game/core/sphere_controller.h"
#include "game/level/items/item.h"
#include "game/level/items/item_gem.h"
#include "game/level/items/item_kinds.h"
#include "game/level/items/coin.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/progress/currency_controller.h"
#include "tests/game/progress/temp_settings.h"
#include "tests/game/shooter/shooter_fixture.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::QuietLevel;
using test::ShooterFixture;

// Each test puts its item here unless it passes another place, so a spawned ball can be set on
// exactly the same point.
constexpr Vec3 kItemAt{2, 0, 0};

// Counts the entries equal to Flying. The list can hold the same state several times, so two shots
// in the air give 2, which a yes-or-no query could not tell from one.
long Flights() { return std::count(GameState::states.begin(), GameState::states.end(), GameState::State::Flying); }

engine::GameObject& Place(const char* name, Vec3 at = kItemAt) {
  engine::GameObject* item = engine::Instantiate(std::string(name), at);
  // A missing template throws with its name, which reads better than a crash on the null pointer
  // that would otherwise be dereferenced.
  if (!item) throw std::runtime_error(std::string("no template ") + name);
  return *item;
}

// A shot from below straight up through `at`.
Sphere& ShootThrough(ShooterFixture& level, Vec3 at = kItemAt) {
  // The shot starts 1.5 units below its target: for the default place it leaves (2, -1.5, 0) and
  // is aimed at (2, 0, 0).
  return level.Fire(BallType::Sphere1, at - Vec3{0, 1.5f, 0}, at);
}

// An object counts as gone from the moment its destruction is asked for, not only once the
// reference has turned empty.
bool Gone(const engine::Ref<engine::GameObject>& object) { return !object || object->IsDestroying(); }

TEST(ItemPickUp, AFlyingShotTakesTheItemWhicheverWasMadeFirst) {
  for (bool shotFirst : {true, false}) {
    SCOPED_TRACE(shotFirst ? "shot made before the item" : "item made before the shot");
    testing::TempSettings settings;
    ShooterFixture level(QuietLevel());
    level.Step();
    engine::Ref<engine::GameObject> item;
    Sphere* shot = nullptr;
    if (shotFirst) {
      shot = &ShootThrough(level);
      item = &Place(names::kItemBomb);
    } else {
      item = &Place(names::kItemBomb);
      // The item is already thirty steps old when this shot is made; in the other order the shot
      // is the older of the two.
      level.Step(30);
      shot = &ShootThrough(level);
    }
    // The shot may be destroyed during the wait, so it is held by a reference that can be tested;
    // the raw pointer would dangle.
    engine::Ref<Sphere> ball = shot;
    ASSERT_TRUE(level.StepUntil([&] { return item->GetComponent<Item>()->collected(); }, 30));
    EXPECT_TRUE(!ball || ball->status == Sphere::Status::Destroyed) << "the shot is used up";
    level.Step(3);
    EXPECT_FALSE(item->IsDestroying()) << "the item shows being taken for a moment";
    // The item is still there three steps after the taking and gone 0.15 s later, which brackets
    // how long it shows being taken.
    level.StepSeconds(0.15f);
    EXPECT_TRUE(Gone(item));
    EXPECT_EQ(level.shooter().LoadedType(), BallType::Bomb);
    EXPECT_TRUE(GameState::IsNormal());
  }
}

// Only a shot in flight takes an item; a ball sliding into a chain, rolling on it or
// waiting in the cannon passes over it.
TEST(ItemPickUp, OnlyAFlyingBallTakesIt) {
  for (Sphere::Status status : {Sphere::Status::Joining, Sphere::Status::Moving, Sphere::Status::Preparing}) {
    SCOPED_TRACE(static_cast<int>(status));
    testing::TempSettings settings;
    ShooterFixture level(QuietLevel());
    engine::GameObject& item = Place(names::kItemPause);
    level.Step(30);
    Sphere* ball = SphereController::Spawn(BallType::Sphere2);
    // The status is set by hand on a ball that was never fired, then the ball is laid right on the
    // item. They do touch, so the status is what keeps the item from being taken.
    ball->status = status;
    ball->transform().SetPosition(kItemAt);
    level.Step(10);
    EXPECT_FALSE(item.GetComponent<Item>()->collected());
    EXPECT_NE(ball->status, Sphere::Status::Destroyed);
    EXPECT_FALSE(GameState::pauseByItem);
  }
}

TEST(ItemPickUp, ItemsLiveTenSecondsAndGemsTwenty) {
  struct Case {
    const char* name;
    float life;
  } cases[] = {{names::kItemColor, 10}, {names::kItemGem, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempSettings settings;
    ShooterFixture level(QuietLevel());
    engine::Ref<engine::GameObject> item = &Place(c.name);
    // Checked on both sides of the end: 9.9 s and 10.4 s for the colour item, 19.9 s and 20.4 s
    // for the gem.
    level.StepSeconds(c.life - 0.1f);
    EXPECT_FALSE(Gone(item));
    level.StepSeconds(0.5f);
    EXPECT_TRUE(Gone(item));
  }
}

// A kind's template and the test that its effect has happened, run a few steps after the item is
// taken.
struct KindCase {
  const char* name;
  std::function<bool(ShooterFixture&)> effect;
};

const KindCase kKinds[] = {
    {names::kItemBomb, [](ShooterFixture& l) { return l.shooter().LoadedType() == BallType::Bomb; }},
    {names::kItemColor, [](ShooterFixture& l) { return l.shooter().LoadedType() == BallType::Color; }},
    {names::kItemMultiColor,
     [](ShooterFixture& l) {
       // This kind fills the next slot as well as the loaded one; the bomb and colour items are
       // checked on the loaded ball alone.
       return l.shooter().LoadedType() == BallType::MultiColor && l.shooter().NextType() == BallType::MultiColor;
     }},
    {names::kItemBackward, [](ShooterFixture&) { return GameState::IsBackwarding(); }},
    {names::kItemPause, [](ShooterFixture&) { return GameState::pauseByItem; }},
    {names::kItemRainBomb, [](ShooterFixture&) { return MonoUtils::instance->numDroppingBomb == 1; }},
    {names::kItemCoin,
     [](ShooterFixture& l) {
       // Fresh settings start from the default balance, so one coin's value must be added to it,
       // and a coin picture must be in the scene too.
       return CurrencyController::GetBalance() == CurrencyController::DEFAULT_CURRENCY + ItemCoin::COIN_VALUE &&
              !l.engine().scene().FindObjectsOfType<Coin>().empty();
     }},
};

// Taken while the chain rolls in; a few frames later the effect is there and the shot's
// flight is over, once: a second flight registered beside it is still there.
TEST(ItemPickUp, EveryKindHasItsEffectAndEndsTheShotsFlightOnce) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    testing::TempSettings settings;
    ShooterFixture level(QuietLevel());
    level.StepSeconds(4);
    engine::Ref<engine::GameObject> item = &Place(c.name);
    level.Step(30);
    ShootThrough(level);
    // The list now holds two flights. Ending the shot's flight once leaves 1; never ending it
    // would leave 2, and ending it twice would leave 0.
    GameState::BeginFlying();  // another shot somewhere
    ASSERT_TRUE(level.StepUntil([&] { return !item || item->GetComponent<Item>()->collected(); }, 30));
    level.Step(2);
    EXPECT_TRUE(c.effect(level));
    EXPECT_EQ(Flights(), 1);
  }
}

}  // namespace
}  // namespace zindra
