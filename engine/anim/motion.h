#pragma once

#include <functional>
#include <optional>

#include "engine/anim/key_track.h"
#include "engine/core/math.h"

namespace engine {

// What an animation does to its object at one moment. A channel left empty is not
// touched, so it keeps whatever it was last given.
struct Pose {
  std::optional<float> scale;     // uniform, multiplies the object's own local scale
  std::optional<Vec3> offset;     // added to the object's local position
  std::optional<float> rotation;  // degrees, added to the object's local rotation
  std::optional<float> alpha;     // read by the renderer
  std::optional<int> frame;       // sprite-sheet frame, read by the renderer

  // Channels set in `top` replace these.
  void Overlay(const Pose& top);
};

// The visual side of an animation: keyed channels, and optionally a function that
// computes channels of its own, laid over the keyed ones.
struct Motion {
  KeyTrack<float> scale;
  KeyTrack<Vec3> offset;
  KeyTrack<float> rotation;
  KeyTrack<float> alpha;
  KeyTrack<int> frame;
  std::function<Pose(float time)> pose;

  Pose Sample(float time) const;
};

}  // namespace engine
