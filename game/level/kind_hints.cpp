/*
 * Decides which explanatory hint suits a level from its configuration alone. NewKindHint walks a
 * fixed order and returns the first hint whose subject the level holds and that the caller does
 * not report as done. LevelHolds answers for one hint, looking at the waves' balls, the props or
 * the level-wide settings. No state is kept, so a wave is summarised afresh for each question
 * about balls.
 */
#include "game/level/kind_hints.h"

#include <algorithm>
#include <array>

#include "game/core/level_config_spawn.h"

namespace zindra {

namespace {

using Type = Guide::Type;

// Position is priority. A hint missing here is not offered by NewKindHint, whatever LevelHolds
// says of it.
constexpr std::array kOrder{Type::HiddenBall,    Type::IceCover,     Type::ProtectCover, Type::BlackBall,
                            Type::CreatureBall,  Type::NumberBall,   Type::ColourChangingBall,
                            Type::Shield,        Type::TwoPointSpot, Type::Flower,       Type::StandingStone,
                            Type::FrogMouth,     Type::PearlShell,   Type::SlidingCannon};

// What the balls of one wave bring in.
struct WaveKinds {
  bool hidden = false, ice = false, protect = false, black = false, creature = false, number = false;
};

// A wave is either listed or random: with a ball list the counts are ignored, without one they
// decide.
WaveKinds KindsOf(const Attack& wave) {
  WaveKinds kinds;
  if (wave.listBalls.empty()) {
    // A random wave makes covered balls only with layers to give them.
    kinds.hidden = wave.numHidden > 0;
    kinds.black = wave.numBlack > 0;
    kinds.creature = wave.Convat > 0;
    kinds.number = wave.ConSo > 0;
    // A count alone is not enough: Ice 3 with IceCover 0 and isRamdomIce false gives no ice.
    kinds.ice = wave.Ice > 0 && (wave.IceCover > 0 || wave.isRamdomIce);
    kinds.protect = wave.Protect > 0 && (wave.ProtectCover > 0 || wave.isRamdomProtectCover);
    return kinds;
  }
  for (const SpawnBall& ball : ParseSpawnString(wave.listBalls)) {
    // Covers are read before the pick test because they count on any ball, while `type` is
    // consulted only when the pick is a fixed kind.
    kinds.ice |= ball.ice > 0;
    kinds.protect |= ball.protect > 0;
    if (ball.pick != SpawnPick::Kind) continue;
    kinds.hidden |= ball.type == BallType::Hidden;
    kinds.black |= ball.type == BallType::Black;
    kinds.creature |= ball.type == BallType::Convat;
    kinds.number |= ball.type == BallType::Conso;
  }
  return kinds;
}

bool AnyWave(const Attacks& level, bool WaveKinds::*kind) {
  return std::any_of(level.attacks.begin(), level.attacks.end(),
                     [kind](const Attack& wave) { return KindsOf(wave).*kind; });
}

bool HasProp(const Attacks& level, PropKind kind) {
  return std::any_of(level.props.begin(), level.props.end(), [kind](const LevelProp& p) { return p.kind == kind; });
}

}  // namespace

std::span<const Guide::Type> KindHintOrder() { return kOrder; }

bool LevelHolds(const Attacks& level, Guide::Type hint) {
  switch (hint) {
    case Type::HiddenBall: return AnyWave(level, &WaveKinds::hidden);
    case Type::IceCover: return AnyWave(level, &WaveKinds::ice);
    case Type::ProtectCover: return AnyWave(level, &WaveKinds::protect);
    case Type::BlackBall: return AnyWave(level, &WaveKinds::black);
    case Type::CreatureBall: return AnyWave(level, &WaveKinds::creature);
    case Type::NumberBall: return AnyWave(level, &WaveKinds::number);
    case Type::ColourChangingBall:
      // The settings belong to the level, not to a wave, so at least one wave must exist to bring
      // balls.
      return level.numberChangeColorBallMax > 0 && level.chanceSpawnChangeColorBall > 0 && !level.attacks.empty();
    case Type::Shield: return level.IsKhien && level.SoLuongKhien > 0;
    case Type::TwoPointSpot: return HasProp(level, PropKind::TwoPointSpot);
    case Type::Flower: return HasProp(level, PropKind::Flower);
    case Type::StandingStone: return HasProp(level, PropKind::TimedObstacle);
    case Type::FrogMouth: return HasProp(level, PropKind::HoleMouth);
    case Type::PearlShell: return HasProp(level, PropKind::Pearl);
    case Type::SlidingCannon: return level.shooterType != ShooterType::Rotate;
    case Type::SwitchBalls:
    case Type::TipSkipBall:
    case Type::TipSwitchBalls:
    case Type::BeatBoss2: return false;
  }
  return false;
}

std::optional<Guide::Type> NewKindHint(const Attacks& level, const std::function<bool(Guide::Type)>& isDone) {
  // isDone is asked only about hints the level holds.
  for (Type hint : kOrder)
    if (LevelHolds(level, hint) && !isDone(hint)) return hint;
  return std::nullopt;
}

}  // namespace zindra
