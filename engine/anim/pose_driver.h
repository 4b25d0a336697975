#pragma once

#include <optional>

#include "engine/anim/motion.h"
#include "engine/core/math.h"

namespace engine {

class Transform;

// Puts poses on an object. Scale multiplies the local scale the object had when a pose
// first scaled it. Offset and rotation are applied as changes from what this driver put
// on before, so game code may move and turn the object while it animates. Alpha and
// frame are kept here for the renderer to read.
class PoseDriver {
 public:
  void Apply(Transform& t, const Pose& pose);
  // Mirrors the object horizontally (negative x scale).
  void SetFlipX(Transform& t, bool flip);
  // Back to the neutral pose: scale 1, no offset or rotation, alpha 1, frame 0.
  void Reset(Transform& t);

  float scale() const { return scale_; }
  Vec3 offset() const { return offset_; }
  float rotation() const { return rotation_; }
  float alpha() const { return alpha_; }
  int frame() const { return frame_; }
  bool flipX() const { return flipX_; }

 private:
  void WriteScale(Transform& t);

  std::optional<Vec3> baseScale_;
  float scale_ = 1;
  Vec3 offset_{};
  float rotation_ = 0;
  float alpha_ = 1;
  int frame_ = 0;
  bool flipX_ = false;
};

}  // namespace engine
