#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace zindra {

// The body of a boss on stands. The boss plays its animations ("idle", "bien", "ban",
// "ban tay phai", "ban tay trai", "attack", "trungdan") on the body's skeleton, which
// poses the body; each moving part (an arm, a hand, a chimney, a clapper) has a skeleton
// of its own and plays the clip of the same name whenever the body starts one. A boss
// plays its hit and its jump and its shot in one moment, the shot's clip winning, so the
// rig lays a pop over the body whenever the boss lands on a stand and a shake whenever it
// loses a hit. The charge glows at its fire points swell as its next timed shot nears and
// flare as a shot leaves.
class StandBossRig : public engine::Component {
 public:
  // What the rig reads from its boss each frame.
  struct Reading {
    int health = 0;
    // Seconds until the next timed shot.
    float secondsToShot = 0;
  };

  engine::Ref<engine::SkeletonAnimation> body;
  std::vector<engine::Ref<engine::SkeletonAnimation>> parts;
  std::vector<engine::Ref<engine::SpriteRenderer>> charges;
  std::function<Reading()> read;

  void Start() override;
  void LateUpdate() override;

 private:
  void FollowBody();
  void LightCharges();

  std::string bodyClip_;
  Reading last_;
  engine::Vec3 lastPosition_;
  float flare_ = 0;
};

// The clips of a boss body on stands: every animation the boss plays, and "rest", which
// animates nothing, for the rig's overlay tracks to fall back to.
void AddStandBossClips(engine::SkeletonAnimation& body);

// The clips of a moving part: "idle", a sway of `swayDegrees` about its pivot, and its own
// `action` clip that swings it `swingDegrees` and pushes it `thrust` along its length.
void AddPartClips(engine::SkeletonAnimation& part, float swayDegrees, const std::vector<std::string>& actions,
                  float swingDegrees, engine::Vec3 thrust);

// The shield's endless turn, one round in `seconds` (negative turns it the other way).
void AddShieldSpin(engine::SkeletonAnimation& shield, float seconds);

}  // namespace zindra
