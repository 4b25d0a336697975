// Star gems: a shot takes one on its way and flies on; the ruby is credited and saved when
// the gem is taken, and the counter shows it when the gem's flight lands.

#include <gtest/gtest.h>

#include <optional>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/art/template_names.h"
#include "game/core/sphere.h"
#include "game/level/items/pick_up_flights.h"
#include "game/level/main_controller.h"
#include "game/level/mono_utils.h"
#include "game/level/ruby_counter.h"
#include "game/progress/currency_controller.h"
#include "tests/game/core/support/chain_fixture.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
namespace {

using engine::Vec3;
using test::ChainFixture;
using test::OnePathLevel;

constexpr Vec3 kGemAt{1, -1, 0};
constexpr int kStart = CurrencyController::DEFAULT_CURRENCY;

std::string QuietLevel() { return OnePathLevel(R"([{"listBalls": "2 2 2"}])"); }

RubyCounter& AddCounter(engine::Scene& scene) {
  engine::Canvas& canvas = engine::Ui::MakeCanvas(scene, "Hud", 0);
  engine::RectTransform& bar = engine::Ui::MakeElement(canvas.transform(), "Bar", {688, 108});
  return AddRubyCounter(bar.transform());
}

// Fires a shot through the gem; true once the gem was taken (the ball still flies).
bool TakeGem(ChainFixture& level, engine::Ref<Sphere>& shot) {
  engine::Ref<engine::GameObject> gem = engine::Instantiate(std::string(names::kItemGem), kGemAt);
  level.Step(30);
  shot = &level.Fire(BallType::Sphere3, kGemAt - Vec3{0, 1, 0}, kGemAt + Vec3{0, 5, 0});
  return level.StepUntil([&] { return !gem || gem->IsDestroying(); }, 30);
}

TEST(StarGem, AShotTakesItOnItsWayAndTheRubyIsCreditedAtOnce) {
  testing::TempSettings settings;
  ChainFixture level(QuietLevel());
  RubyCounter& counter = AddCounter(level.engine().scene());
  level.Step();
  engine::Ref<Sphere> shot;
  ASSERT_TRUE(TakeGem(level, shot));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->status, Sphere::Status::Flying) << "the ball flies on";
  EXPECT_EQ(CurrencyController::GetBalance(), kStart + 1);
  EXPECT_EQ(counter.Shown(), kStart) << "the counter waits for the gem to land";
  const MainController& main = level.main();
  ASSERT_TRUE(main.gemTransforms);
  const float flight = PickUpFlights::ArrivalSeconds(kGemAt, main.gemTransforms->transform().position());
  level.StepSeconds(flight + 1.0f);
  EXPECT_EQ(counter.Shown(), kStart + 1);
}

// The player leaves the level while the gem is still in the air: the ruby is kept.
TEST(StarGem, TheRubySurvivesLeavingBeforeTheFlightLands) {
  testing::TempSettings settings;
  {
    ChainFixture level(QuietLevel());
    AddCounter(level.engine().scene());
    level.Step();
    engine::Ref<Sphere> shot;
    ASSERT_TRUE(TakeGem(level, shot));
    level.Step(2);
  }
  settings.Reopen();
  EXPECT_EQ(CurrencyController::GetBalance(), kStart + 1);
}

// A counter counts what is credited while nothing is in the air at once, and holds back
// only what is still flying.
TEST(StarGem, TheCounterHoldsBackOnlyWhatIsStillFlying) {
  testing::TempSettings settings;
  ChainFixture level(QuietLevel());
  RubyCounter& counter = AddCounter(level.engine().scene());
  level.Step();
  counter.Hold(2, 1.0f);
  CurrencyController::CreditBalance(2);
  CurrencyController::CreditBalance(5);
  level.StepSeconds(0.6f);
  EXPECT_EQ(counter.Shown(), kStart + 5);
  level.StepSeconds(1.0f);
  EXPECT_EQ(counter.Shown(), kStart + 7);
  ASSERT_TRUE(CurrencyController::DebitBalance(3));
  level.Step();
  EXPECT_EQ(counter.Shown(), kStart + 4) << "a purchase shows at once";
}

}  // namespace
}  // namespace zindra
