/*
 * Translates ball kinds to names and back through one table, whose order must follow the BallType
 * values.
 */
#include "game/core/ball_types.h"

namespace zindra {

namespace {
constexpr std::array<std::string_view, kBallTypeCount> kBallTypeNames = {
    "Sphere1", "Sphere2", "Sphere3", "Sphere4", "Sphere5", "Pusher",  "MultiColor", "Bomb",
    "Trace",   "Color",   "Hidden",  "Black",   "Convat",  "BanhSet", "Conso"};
}  // namespace

std::string_view BallTypeName(BallType type) {
  auto index = static_cast<int32_t>(type);
  if (index < 0 || index >= kBallTypeCount) return "?";
  return kBallTypeNames[static_cast<size_t>(index)];
}

std::optional<BallType> ParseBallType(std::string_view name) {
  // The position found is the enum value: "Trace" at index 8 gives BallType::Trace. The "?" of an
  // out-of-range kind matches nothing.
  for (size_t i = 0; i < kBallTypeNames.size(); ++i)
    if (kBallTypeNames[i] == name) return static_cast<BallType>(i);
  return std::nullopt;
}

}  // namespace zindra
