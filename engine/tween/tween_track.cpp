/*
 * Applies eased progress to positions, scales and callback values. Begin must run before Apply: it
 * measures the change for speed-based timing and, for moves and scales, captures the start state.
 * Apply then computes each result from the fixed start and end rather than from the previous step,
 * so rounding errors do not build up. SameTarget lets the tween system recognise a repeated
 * request.
 */
#include "engine/tween/tween_track.h"

#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {
namespace {

Vec3 PositionOf(GameObject& object, bool isLocal) {
  return isLocal ? object.transform().localPosition() : object.transform().position();
}

void Place(GameObject& object, Vec3 position, bool isLocal) {
  if (isLocal)
    object.transform().SetLocalPosition(position);
  else
    object.transform().SetPosition(position);
}

// Turns the object's x axis along `direction`, reversed while progress runs backward.
void Orient(GameObject& object, Vec3 direction, float travel, bool isLocal) {
  // Keeps the current rotation when there is no usable direction; atan2(0, 0) would snap it to 0
  // degrees. The limit is on the squared length, so it means about 1e-6 units.
  if (travel == 0 || direction.xy().SqrMagnitude() < 1e-12f) return;
  if (travel < 0) direction = -direction;
  float degrees = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
  if (isLocal)
    object.transform().SetLocalRotation(degrees);
  else
    object.transform().SetRotation(degrees);
}

float Distance(float a, float b) { return std::fabs(b - a); }
float Distance(Vec3 a, Vec3 b) { return Vec3::Distance(a, b); }
// Treats the four channels as one vector: opaque black to opaque white is about 1.73, so it takes
// 1.73 seconds at speed 1.
float Distance(Color a, Color b) {
  float r = b.r - a.r, g = b.g - a.g, bl = b.b - a.b, al = b.a - a.a;
  return std::sqrt(r * r + g * g + bl * bl + al * al);
}

// Unclamped so that overshooting curves show: from 0 to 10 at progress 1.1 gives 11.
float Blend(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
Vec3 Blend(Vec3 a, Vec3 b, float t) { return Vec3::LerpUnclamped(a, b, t); }
Color Blend(Color a, Color b, float t) {
  return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

}  // namespace

float LineMoveTrack::Begin(GameObject& object) {
  from_ = PositionOf(object, isLocal_);
  return Vec3::Distance(from_, target_);
}

void LineMoveTrack::Apply(GameObject& object, float progress, float travel) {
  // Overwrites the position each step, so movement from elsewhere is lost while the tween runs.
  Place(object, Vec3::LerpUnclamped(from_, target_, progress), isLocal_);
  if (orient_) Orient(object, target_ - from_, travel, isLocal_);
}

bool LineMoveTrack::SameTarget(const TweenTrack& other) const {
  // The cast gives null for another kind of track, so a line never equals a path.
  auto* o = dynamic_cast<const LineMoveTrack*>(&other);
  return o && o->target_ == target_ && o->isLocal_ == isLocal_ && o->orient_ == orient_;
}

float PathMoveTrack::Begin(GameObject& object) {
  // The path starts where the object stands, so it never jumps onto the first point.
  std::vector<Vec3> points;
  points.reserve(points_.size() + 1);
  Vec3 here = PositionOf(object, isLocal_);
  // Skipping a start within 1e-4 of the first point avoids a nearly duplicate point on the curve.
  if (points_.empty() || Vec3::Distance(here, points_.front()) > 1e-4f) points.push_back(here);
  points.insert(points.end(), points_.begin(), points_.end());
  path_ = std::make_unique<CatmullRomPath>(std::move(points));
  return path_->length();
}

void PathMoveTrack::Apply(GameObject& object, float progress, float travel) {
  // Overshooting curves give distances outside the path: progress 1.1 on a length of 20 asks for
  // 22.
  float distance = progress * path_->length();
  Place(object, path_->PointAtDistance(distance), isLocal_);
  if (orient_) Orient(object, path_->DirectionAtDistance(distance), travel, isLocal_);
}

bool PathMoveTrack::SameTarget(const TweenTrack& other) const {
  auto* o = dynamic_cast<const PathMoveTrack*>(&other);
  // Compares the requested points, since path_ is not built until the delay is over and may
  // include the start position.
  return o && o->points_ == points_ && o->isLocal_ == isLocal_ && o->orient_ == orient_;
}

float ScaleTrack::Begin(GameObject& object) {
  from_ = object.transform().localScale();
  return Vec3::Distance(from_, target_);
}

void ScaleTrack::Apply(GameObject& object, float progress, float) {
  object.transform().SetLocalScale(Vec3::LerpUnclamped(from_, target_, progress));
}

bool ScaleTrack::SameTarget(const TweenTrack& other) const {
  auto* o = dynamic_cast<const ScaleTrack*>(&other);
  return o && o->target_ == target_;
}

template <class T>
float ValueTrack<T>::Begin(GameObject&) {
  return Distance(from_, to_);
}

template <class T>
void ValueTrack<T>::Apply(GameObject&, float progress, float) {
  if (onUpdate_) onUpdate_(Blend(from_, to_, progress));
}

// The header declares these three extern, so another T needs its own pair of lines to link.
template class ValueTrack<float>;
template class ValueTrack<Vec3>;
template class ValueTrack<Color>;

}  // namespace engine
