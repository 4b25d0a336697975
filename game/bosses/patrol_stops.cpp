/*
 * Tells which stop a position is on and moves points toward a target. StepToward lands exactly on
 * its target, which is what meets the tight distance test in ArrivalAt.
 */
#include "game/bosses/patrol_stops.h"

#include "engine/scene/transform.h"

namespace zindra {

namespace {

bool On(engine::Vec3 position, const engine::Ref<engine::GameObject>& stop) {
  return stop && (position - stop->transform().position()).SqrMagnitude() < PatrolStops::kOnStop;
}

}  // namespace

std::optional<PatrolStops::Arrival> PatrolStops::ArrivalAt(engine::Vec3 position) const {
  const engine::Ref<engine::GameObject>& afterSecond = haidiem ? pos1 : pos3;
  if (On(position, pos1) && pos2) return Arrival{Stop::First, pos2->transform().position()};
  if (On(position, pos2) && afterSecond) return Arrival{Stop::Second, afterSecond->transform().position()};
  if (!haidiem && On(position, pos3) && pos1) return Arrival{Stop::Third, pos1->transform().position()};
  return std::nullopt;
}

engine::Vec3 StepToward(engine::Vec3 from, engine::Vec3 to, float step) {
  const engine::Vec3 way = to - from;
  // With 0.1 left and a step of 0.3 it snaps to the target; with 1 left it moves 0.3. A zero
  // distance, which has no direction, also takes the first branch.
  return way.Magnitude() <= step ? to : from + way.Normalized() * step;
}

}  // namespace zindra
