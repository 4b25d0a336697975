#pragma once

#include <functional>

#include "engine/core/math.h"

namespace engine {
class Component;
}

namespace zindra {

// A bonus earned at `from`: a trail of little stars flies to the score display, a fading
// "+bonus" text rises at `from`, and the score grows when the first star arrives
// (distance / kBonusFlightSpeed seconds later); `onLanded` runs right after it has grown.
// The timed work belongs to `host`.
inline constexpr float kBonusFlightSpeed = 7.0f;
// The pictures stop this far left of MonoUtils::scoreMoveTarget.
inline constexpr float kScoreFlightLead = 0.3f;
void StartBonusFlight(engine::Component& host, engine::Vec3 from, int bonusScore, std::function<void()> onLanded);

}  // namespace zindra
