#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"

namespace zindra {

// The stops of a patrol: pos1, pos2, pos3 in turn, or pos1 and pos2 back and forth when
// haidiem. What the travelling bosses' movers and the patrol props share.
struct PatrolStops {
  // Exactly on a stop: closer than this squared distance.
  static constexpr float kOnStop = 1e-10f;

  engine::Ref<engine::GameObject> pos1, pos2, pos3;
  bool haidiem = false;

  enum class Stop { First, Second, Third };
  struct Arrival {
    Stop at;
    engine::Vec3 next;
  };
  // The stop `position` is on (the first in order when stops coincide) and the one after
  // it; none between stops, and none for a stop that is missing or gone.
  std::optional<Arrival> ArrivalAt(engine::Vec3 position) const;
};

// `from` moved toward `to` by at most `step`, exactly onto `to` when closer.
engine::Vec3 StepToward(engine::Vec3 from, engine::Vec3 to, float step);

}  // namespace zindra
