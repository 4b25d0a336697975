#include "game/map/locked_stone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace zindra::LockedStone {

namespace {

// Half swings in one shake; a whole number, so the swinging itself comes to rest as the
// shake ends.
constexpr float kHalfSwings = 7;
// A new shake of the same stone replaces the running one by this name.
constexpr const char* kShakeName = "locked shake";

// The sideways offset from the rest place at `progress` (0..1) through a shake: swings
// that die away, nothing at either end.
float ShakeOffset(float progress) {
  const float p = std::clamp(progress, 0.0f, 1.0f);
  return kShakeReach * (1 - p) * std::sin(p * kHalfSwings * std::numbers::pi_v<float>);
}

}  // namespace

std::string Message(int level, int unlocked) {
  const std::string first = std::to_string(unlocked);
  const int last = level - 1;
  if (last <= unlocked) return "Win level " + first + " to open this one.";
  const std::string between = last == unlocked + 1 ? " and " : " to ";
  return "Win levels " + first + between + std::to_string(last) + " to open this one.";
}

void Shake(engine::RectTransform& stone, engine::Vec2 rest) {
  engine::Ref<engine::RectTransform> shaken = stone;
  engine::Tween::ValueTo(stone.gameObject(), 0.0f, 1.0f,
                         {.time = kShakeSeconds, .easeType = engine::EaseType::linear, .name = kShakeName},
                         [shaken, rest](float progress) {
                           if (shaken) shaken->anchoredPosition = rest + engine::Vec2{ShakeOffset(progress), 0};
                         });
}

}  // namespace zindra::LockedStone
