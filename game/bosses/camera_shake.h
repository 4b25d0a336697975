#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"

namespace zindra {

// Jolts the camera it sits on. A jolt is an offset from wherever the camera would be
// without it, so the camera is never left displaced: the offset goes the moment the jolt's
// routine ends, is stopped, or dies with the component that runs it. Overlapping jolts do
// not add up; the newest one leads.
class CameraShake : public engine::Component {
 public:
  // A routine for the one who shakes (StartRoutine(cameraShake.Shake(0.15f, 0.4f))): for
  // `duration` seconds, each frame, the camera sits (r1, r2) x `magnitude` off its rest
  // position, r1 drawn from 0..1 and r2 from 0..0.5.
  engine::Routine Shake(float duration, float magnitude);

  // The offset on the camera now; zero at rest.
  engine::Vec3 offset() const { return applied_; }

 private:
  struct Jolt {
    uint64_t id;
    engine::Vec3 offset;
  };
  class Scope;

  static engine::Routine Run(engine::Ref<CameraShake> shaker, float duration, float magnitude);
  uint64_t Begin();
  void Set(uint64_t id, engine::Vec3 offset);
  void End(uint64_t id);
  // Puts the camera at its rest plus the newest jolt's offset.
  void Apply();

  std::vector<Jolt> jolts_;
  // Where the camera is without the jolts; kept while they run, so the end is exact.
  engine::Vec3 rest_{};
  engine::Vec3 applied_{};
  uint64_t lastId_ = 0;
};

}  // namespace zindra
