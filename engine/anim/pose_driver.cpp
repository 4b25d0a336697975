/*
 * Writes poses to a transform, remembering what it last applied so the next pose can replace it.
 */
#include "engine/anim/pose_driver.h"

#include "engine/scene/transform.h"

namespace engine {

void PoseDriver::Apply(Transform& t, const Pose& pose) {
  if (pose.scale) {
    scale_ = *pose.scale;
    WriteScale(t);
  }
  if (pose.offset) {
    // Going from offset 2 to 5 moves the object by 3, so movement by game code in between is kept.
    t.SetLocalPosition(t.localPosition() + (*pose.offset - offset_));
    offset_ = *pose.offset;
  }
  if (pose.rotation) {
    t.SetLocalRotation(t.localRotation() + (*pose.rotation - rotation_));
    rotation_ = *pose.rotation;
  }
  if (pose.alpha) alpha_ = *pose.alpha;
  if (pose.frame) frame_ = *pose.frame;
}

void PoseDriver::SetFlipX(Transform& t, bool flip) {
  if (flip == flipX_) return;
  flipX_ = flip;
  WriteScale(t);
}

void PoseDriver::Reset(Transform& t) {
  Apply(t, Pose{.scale = 1.0f, .offset = Vec3{}, .rotation = 0.0f, .alpha = 1.0f, .frame = 0});
}

void PoseDriver::WriteScale(Transform& t) {
  // Captured before the first write, so later scales multiply the original and do not compound.
  if (!baseScale_) baseScale_ = t.localScale();
  Vec3 base = *baseScale_;
  t.SetLocalScale(Vec3{base.x * scale_ * (flipX_ ? -1.0f : 1.0f), base.y * scale_, base.z * scale_});
}

}  // namespace engine
