/*
 * Samples the channels that have keys into a pose, then lays the computed pose over it.
 */
#include "engine/anim/motion.h"

namespace engine {

void Pose::Overlay(const Pose& top) {
  if (top.scale) scale = top.scale;
  if (top.offset) offset = top.offset;
  if (top.rotation) rotation = top.rotation;
  if (top.alpha) alpha = top.alpha;
  if (top.frame) frame = top.frame;
}

Pose Motion::Sample(float time) const {
  Pose p;
  // Empty tracks are skipped: they would sample as 0, and a scale of 0 would collapse the object.
  if (!scale.empty()) p.scale = scale.Sample(time);
  if (!offset.empty()) p.offset = offset.Sample(time);
  if (!rotation.empty()) p.rotation = rotation.Sample(time);
  if (!alpha.empty()) p.alpha = alpha.Sample(time);
  if (!frame.empty()) p.frame = frame.Sample(time);
  if (pose) p.Overlay(pose(time));
  return p;
}

}  // namespace engine
