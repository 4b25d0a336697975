/*
 * Checks which hint opens when a level starts with something the player has not met yet. Small
 * builders assemble levels in memory, NewKindHint picks from them given a set of finished hints,
 * and tables compare the answers by name. A second table runs MainController::StartHint, which
 * weighs that pick against the swap hint and the level number. The last test walks the shipped
 * levels from number 1 and feeds each hint shown back into the finished set, so its result depends
 * on the level files themselves.
 */
#include "game/level/kind_hints.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/core/level_loader.h"
#include "game/level/main_controller.h"

namespace zindra {
namespace {

using Type = Guide::Type;

// The ball text alone decides what this wave holds; the other fields keep their defaults, so two
// cases built this way differ by their text and nothing else.
Attack Written(std::string listBalls) {
  Attack wave;
  wave.listBalls = std::move(listBalls);
  return wave;
}

// Leaves listBalls at its default, which makes the random fields count. ballTo is set before the
// setter runs, so a case may override it. The parameter is a plain function pointer, so a lambda
// passed here cannot capture anything.
Attack Random(void (*set)(Attack&)) {
  Attack wave;
  wave.ballTo = 20;
  set(wave);
  return wave;
}

Attacks WithWaves(std::vector<Attack> waves) {
  Attacks level;
  level.attacks = std::move(waves);
  return level;
}

// The one plain wave gives no hint of its own, so a hint found on such a level must come from a
// prop. Props keep the order given, which lets a case list them against the hint order and show
// that their position does not matter.
Attacks WithProps(std::vector<PropKind> kinds) {
  Attacks level = WithWaves({Written("1 2 3")});
  for (PropKind kind : kinds) {
    LevelProp prop;
    prop.kind = kind;
    level.props.push_back(prop);
  }
  return level;
}

// Without a set, no hint counts as finished. The lambda borrows the set for the length of the call
// only, so the temporary made by the default argument lives long enough.
std::optional<Type> Pick(const Attacks& level, const std::set<Type>& done = {}) {
  return NewKindHint(level, [&](Type t) { return done.contains(t); });
}

// An empty answer becomes a word, so a failed comparison prints two readable names.
std::string Name(std::optional<Type> type) { return type ? std::string(Guide::TypeName(*type)) : "none"; }

TEST(KindHints, TheFirstNewThingTheLevelHoldsIsExplained) {
  // Colour changing, shields and the sliding cannon are set on the level, not on a wave or prop,
  // so these levels are built ahead of the table. Variants copy their base and change one field:
  // shieldsWithoutAny still has IsKhien set, but its count of 0 must give no hint.
  Attacks colourChanging = WithWaves({Written("1 2 3")});
  colourChanging.numberChangeColorBallMax = 2;
  colourChanging.changeColorRate = 3;
  Attacks shields = WithWaves({Written("1 2 3")});
  shields.IsKhien = true;
  shields.SoLuongKhien = 3;
  Attacks shieldsWithoutAny = shields;
  shieldsWithoutAny.SoLuongKhien = 0;
  Attacks sliding = WithWaves({Written("1 2 3")});
  sliding.shooterType = ShooterType::Up;
  Attacks slidingDown = sliding;
  slidingDown.shooterType = ShooterType::Down;

  // done lists the hints finished before the pick, and hint is the expected answer, with nullopt
  // for none.
  struct Case {
    const char* what;
    Attacks level;
    std::set<Type> done;
    std::optional<Type> hint;
  } cases[] = {
      {"plain colours", WithWaves({Written("1 2 3 4 5 -")}), {}, std::nullopt},
      {"no waves", Attacks{}, {}, std::nullopt},
      // Written waves: the token's kind, and layers only when they are above zero.
      {"written hidden", WithWaves({Written("1 h 2")}), {}, Type::HiddenBall},
      {"written ice", WithWaves({Written("1 2i3 2")}), {}, Type::IceCover},
      {"written ice on a drawn colour", WithWaves({Written("1 -i1")}), {}, Type::IceCover},
      {"zero ice layers", WithWaves({Written("1 2i0 2")}), {}, std::nullopt},
      {"written cage", WithWaves({Written("1p2 1")}), {}, Type::ProtectCover},
      {"written black", WithWaves({Written("b 1")}), {}, Type::BlackBall},
      {"written creature", WithWaves({Written("u 1")}), {}, Type::CreatureBall},
      {"written number", WithWaves({Written("v 1")}), {}, Type::NumberBall},
      // Random waves: the counts, and covers only with layers to give.
      {"random hidden", WithWaves({Random([](Attack& a) { a.numHidden = 2; })}), {}, Type::HiddenBall},
      {"random ice", WithWaves({Random([](Attack& a) { a.Ice = 2; })}), {}, Type::IceCover},
      {"random ice without layers", WithWaves({Random([](Attack& a) { a.Ice = 2; a.IceCover = 0; })}), {}, std::nullopt},
      {"random ice with random layers",
       WithWaves({Random([](Attack& a) { a.Ice = 2; a.IceCover = 0; a.isRamdomIce = true; })}), {}, Type::IceCover},
      {"random cage without layers", WithWaves({Random([](Attack& a) { a.Protect = 2; })}), {}, std::nullopt},
      {"random cage", WithWaves({Random([](Attack& a) { a.Protect = 2; a.ProtectCover = 1; })}), {}, Type::ProtectCover},
      {"random black", WithWaves({Random([](Attack& a) { a.numBlack = 1; })}), {}, Type::BlackBall},
      {"random creature", WithWaves({Random([](Attack& a) { a.Convat = 1; })}), {}, Type::CreatureBall},
      {"random number", WithWaves({Random([](Attack& a) { a.ConSo = 1; })}), {}, Type::NumberBall},
      // A written wave ignores the random fields it carries.
      {"written wave with random counts",
       WithWaves({[] { Attack a = Written("1 2"); a.numHidden = 3; return a; }()}), {}, std::nullopt},
      {"a later wave counts too", WithWaves({Written("1 2"), Written("3 h")}), {}, Type::HiddenBall},
      {"colour-changing balls", colourChanging, {}, Type::ColourChangingBall},
      {"shields", shields, {}, Type::Shield},
      {"shield drops of none", shieldsWithoutAny, {}, std::nullopt},
      {"stepping stones", WithProps({PropKind::TwoPointSpot}), {}, Type::TwoPointSpot},
      {"flowers", WithProps({PropKind::Flower}), {}, Type::Flower},
      {"standing stones", WithProps({PropKind::TimedObstacle}), {}, Type::StandingStone},
      {"frog mouth", WithProps({PropKind::HoleMouth}), {}, Type::FrogMouth},
      {"pearl shell", WithProps({PropKind::Pearl}), {}, Type::PearlShell},
      {"sliding up", sliding, {}, Type::SlidingCannon},
      {"sliding down", slidingDown, {}, Type::SlidingCannon},
      // Several new things: the fixed order decides, and a done hint makes way for the next.
      {"hidden before ice", WithWaves({Written("2i2 h")}), {}, Type::HiddenBall},
      {"ice once hidden is done", WithWaves({Written("2i2 h")}), {Type::HiddenBall}, Type::IceCover},
      {"all done", WithWaves({Written("2i2 h")}), {Type::HiddenBall, Type::IceCover}, std::nullopt},
      {"stepping stones before flowers", WithProps({PropKind::Flower, PropKind::TwoPointSpot}), {}, Type::TwoPointSpot},
      {"flowers once the stones are done", WithProps({PropKind::Flower, PropKind::TwoPointSpot}), {Type::TwoPointSpot},
       Type::Flower},
      {"the stone, the mouth, then the pearl", WithProps({PropKind::Pearl, PropKind::HoleMouth, PropKind::TimedObstacle}),
       {Type::StandingStone}, Type::FrogMouth},
      // The swap hint's own state plays no part.
      {"swap done", WithWaves({Written("h")}), {Type::TipSwitchBalls}, Type::HiddenBall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Take the wave "2i2 h", which holds ice and a hidden ball. With nothing done the answer is
    // HiddenBall, with that done it is IceCover, and with both done there is none.
    EXPECT_EQ(Name(Pick(c.level, c.done)), Name(c.hint));
  }
}

// The swap hint and a new thing's hint share the level start: one opens at most.
TEST(KindHints, ALevelStartOpensOneHint) {
  // The table stores pointers to these levels, so they have to outlive it. bossTwoHidden differs
  // from hidden only by its boss2 flag, so that flag alone must silence the start.
  const Attacks plain = WithWaves({Written("1 2 3")});
  const Attacks hidden = WithWaves({Written("1 h 3")});
  Attacks bossTwoHidden = hidden;
  bossTwoHidden.boss2 = true;
  // content may be null, for a start without level data; the swap hint can still open then.
  struct Case {
    int level;
    const Attacks* content;
    std::set<Type> done;
    std::optional<Type> hint;
  } cases[] = {
      {1, &plain, {}, Type::TipSwitchBalls},
      {2, &plain, {Type::TipSwitchBalls}, std::nullopt},
      {3, &plain, {Type::TipSwitchBalls}, Type::TipSwitchBalls},
      // A new thing takes the start, even on a level that repeats the swap hint.
      {3, &hidden, {Type::TipSwitchBalls}, Type::HiddenBall},
      {2, &hidden, {}, Type::HiddenBall},
      {3, &hidden, {Type::HiddenBall}, Type::TipSwitchBalls},
      {4, &hidden, {Type::HiddenBall, Type::TipSwitchBalls}, std::nullopt},
      // Starts that show no swap hint show no other either.
      {24, &hidden, {}, std::nullopt},
      {3, &bossTwoHidden, {}, std::nullopt},
      {25, &hidden, {}, Type::HiddenBall},
      {25, nullptr, {}, Type::TipSwitchBalls},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.done.size() << " done");
    // The number and the finished set work together: on the plain level with the swap hint done,
    // level 2 opens nothing while level 3 opens the swap hint again.
    const auto hint = MainController::StartHint(c.level, c.content, [&](Type t) { return c.done.contains(t); });
    EXPECT_EQ(Name(hint), Name(c.hint));
  }
}

// A player going through the shipped levels in order, dismissing each hint, meets every
// kind hint somewhere: none is always crowded out by another or by a quiet start.
TEST(KindHints, PlayingTheCampaignInOrderShowsEveryKindHint) {
  // Starts empty, as for a new player, and grows by at most one hint a level. A kind passed over
  // on one level is counted only if a later level holds it too.
  std::set<Type> done;
  // There is no upper bound: the first number that fails to load ends the walk. A level file that
  // breaks in the middle therefore also hides every later level, and kinds first shown there fail
  // the check below.
  for (int number = 1;; ++number) {
    LevelLoadResult loaded = LoadLevel(number);
    if (!loaded.ok()) break;
    if (std::optional<Type> hint = MainController::StartHint(number, &*loaded.attacks,
                                                             [&](Type t) { return done.contains(t); }))
      done.insert(*hint);
  }
  for (Type kind : KindHintOrder()) EXPECT_TRUE(done.contains(kind)) << Guide::TypeName(kind);
}

}  // namespace
}  // namespace zindra
