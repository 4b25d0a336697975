#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/catmull_rom.h"

namespace engine {

class GameObject;

// What one tween drives: an object's position along a line or a path, its scale, or a
// value handed to a callback. The TweenSystem owns the clock and easing; a track only
// turns eased progress into an effect.
class TweenTrack {
 public:
  virtual ~TweenTrack() = default;
  // Reads the start state when the tween begins; returns the size of the change, which a
  // speed-based tween divides by its speed.
  virtual float Begin(GameObject& object) = 0;
  // Eased progress: 0 is the start, 1 the end; back and elastic curves go beyond.
  // `travel` is the change of progress since the last call (its sign is the direction).
  virtual void Apply(GameObject& object, float progress, float travel) = 0;
  // Whether another request would do exactly what this one does.
  virtual bool SameTarget(const TweenTrack& other) const = 0;
};

class LineMoveTrack final : public TweenTrack {
 public:
  LineMoveTrack(Vec3 target, bool isLocal, bool orient) : target_(target), isLocal_(isLocal), orient_(orient) {}
  float Begin(GameObject& object) override;
  void Apply(GameObject& object, float progress, float travel) override;
  bool SameTarget(const TweenTrack& other) const override;

 private:
  Vec3 target_, from_;
  bool isLocal_, orient_;
};

class PathMoveTrack final : public TweenTrack {
 public:
  PathMoveTrack(std::vector<Vec3> points, bool isLocal, bool orient)
      : points_(std::move(points)), isLocal_(isLocal), orient_(orient) {}
  float Begin(GameObject& object) override;
  void Apply(GameObject& object, float progress, float travel) override;
  bool SameTarget(const TweenTrack& other) const override;

 private:
  std::vector<Vec3> points_;
  std::unique_ptr<CatmullRomPath> path_;
  bool isLocal_, orient_;
};

class ScaleTrack final : public TweenTrack {
 public:
  explicit ScaleTrack(Vec3 target) : target_(target) {}
  float Begin(GameObject& object) override;
  void Apply(GameObject& object, float progress, float travel) override;
  bool SameTarget(const TweenTrack& other) const override;

 private:
  Vec3 target_, from_;
};

// A value from `from` to `to` handed to a callback each step; T is float, Vec3 or Color.
template <class T>
class ValueTrack final : public TweenTrack {
 public:
  ValueTrack(T from, T to, std::function<void(T)> onUpdate) : from_(from), to_(to), onUpdate_(std::move(onUpdate)) {}
  float Begin(GameObject& object) override;
  void Apply(GameObject& object, float progress, float travel) override;
  // Callbacks cannot be compared, so no two value requests count as the same.
  bool SameTarget(const TweenTrack&) const override { return false; }

 private:
  T from_, to_;
  std::function<void(T)> onUpdate_;
};

extern template class ValueTrack<float>;
extern template class ValueTrack<Vec3>;
extern template class ValueTrack<Color>;

}  // namespace engine
