/*
 * Displaces the camera by the offset of the last jolt in a list. Run holds a Scope that adds a
 * jolt, updates it each frame and removes it when destroyed. Set and End both finish in Apply,
 * which alone moves the camera.
 */
#include "game/bosses/camera_shake.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace zindra {

// Lives in the jolt's routine frame, so the jolt is taken off however the routine ends.
class CameraShake::Scope {
 public:
  // Ids start at 1, so 0 matches no jolt.
  explicit Scope(engine::Ref<CameraShake> shaker) : shaker_(shaker), id_(shaker ? shaker->Begin() : 0) {}
  ~Scope() {
    if (CameraShake* s = shaker_.get()) s->End(id_);
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  void Set(engine::Vec3 offset) const {
    if (CameraShake* s = shaker_.get()) s->Set(id_, offset);
  }

 private:
  engine::Ref<CameraShake> shaker_;
  uint64_t id_;
};

engine::Routine CameraShake::Shake(float duration, float magnitude) { return Run(this, duration, magnitude); }

// Static and given a Ref, so the routine's frame never relies on a shaker that has gone.
engine::Routine CameraShake::Run(engine::Ref<CameraShake> shaker, float duration, float magnitude) {
  Scope jolt(shaker);
  for (float elapsed = 0; elapsed < duration; elapsed += engine::Time::deltaTime) {
    const float r1 = engine::Random::Range(0.0f, 1.0f);
    const float r2 = engine::Random::Range(0.0f, 0.5f);
    jolt.Set({r1 * magnitude, r2 * magnitude, 0});
    co_await engine::NextFrame();
  }
}

uint64_t CameraShake::Begin() {
  // Read during another jolt, the position would include that jolt's offset and the rest would be
  // wrong.
  if (jolts_.empty()) {
    rest_ = transform().localPosition();
    applied_ = {};
  }
  jolts_.push_back({++lastId_, {}});
  return lastId_;
}

void CameraShake::Set(uint64_t id, engine::Vec3 offset) {
  for (Jolt& jolt : jolts_)
    if (jolt.id == id) jolt.offset = offset;
  Apply();
}

void CameraShake::End(uint64_t id) {
  std::erase_if(jolts_, [id](const Jolt& jolt) { return jolt.id == id; });
  Apply();
}

void CameraShake::Apply() {
  // A move made by someone else meanwhile moves the rest along with it.
  const engine::Vec3 moved = transform().localPosition() - (rest_ + applied_);
  // With rest 0, applied 0.2 and the camera found at 1.2, the rest becomes 1. The threshold keeps
  // rounding errors out of it.
  if (moved.SqrMagnitude() > 1e-10f) rest_ += moved;
  applied_ = jolts_.empty() ? engine::Vec3{} : jolts_.back().offset;
  transform().SetLocalPosition(rest_ + applied_);
}

}  // namespace zindra
