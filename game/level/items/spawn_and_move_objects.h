#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/templates.h"
#include "engine/tween/tween_args.h"

namespace zindra {

// A flight of small pictures along a curve: `quality` copies of `picture`, `gapTime`
// seconds apart, each moved from the first waypoint through the others at
// `tweenArgs.speed` with `tweenArgs.easeType`; at the end its Coin removes it. The
// waypoints are read again for every picture, so a flight started while another one is
// still under way takes the rest of the earlier pictures along with it.
class SpawnAndMoveObjects : public engine::Component {
 public:
  engine::Template picture;
  int quality = 1;
  float gapTime = 0;
  engine::TweenArgs tweenArgs;
  // Used when `waypoints` is empty.
  std::vector<engine::Ref<engine::GameObject>> path;
  std::vector<engine::Vec3> waypoints;

  void Spawn();

 private:
  engine::Routine SpawnRoutine();
  std::vector<engine::Vec3> CurrentWaypoints() const;
};

// The bend of a flight from `begin` to `end`: of the two points half a unit to either side
// of the midpoint, the one nearer the middle of the board, one unit toward the viewer, so
// the curve bows inward and passes in front of the board.
engine::Vec3 FlightBend(engine::Vec3 begin, engine::Vec3 end);
// A coin flies in front of everything from start to end; a gem from the pick-up itself.
std::vector<engine::Vec3> CoinFlightWaypoints(engine::Vec3 begin, engine::Vec3 end);
std::vector<engine::Vec3> GemFlightWaypoints(engine::Vec3 begin, engine::Vec3 end);

}  // namespace zindra
