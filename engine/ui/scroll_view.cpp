/*
 * Moves a content rectangle inside a viewport, by dragging, by gliding and by springing back. The
 * drag handlers place the content from where the drag began, while LateUpdate measures its speed;
 * once dragging_ is cleared, LateUpdate spends that speed as glide or spring. OffsetToBounds is
 * the one judge of whether the content is out of bounds, for both paths. Moves go through
 * SetContentPosition, which locks the switched-off axis, lays out and raises the event.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/time/time.h"

namespace engine {

namespace {

float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far content dragged `overStretch` past an end actually follows: less and less the
// further it goes, never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // In a view of 1000, a pull of 100 gives k = 1 - 1 / 1.055, about 0.052, so the content follows
  // by about 52.
  float k = 1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1);
  return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring toward `target` (the classic game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime, x = omega * deltaTime;
  // The polynomial stands in for exp(x) and is at least 1, so decay never exceeds 1 and a long
  // frame cannot make the spring blow up.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  // Do not overshoot.
  if ((target - current > 0) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

// Below this speed (design pixels a second) gliding stops.
constexpr float kRestSpeed = 1;
// Closer than this to its bounds, springing content snaps home.
constexpr float kSnapDistance = 0.5f;

}  // namespace

RectTransform* ScrollView::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

Rect ScrollView::viewBounds() const {
  RectTransform* v = View();
  return v ? v->rect() : Rect{};
}

Rect ScrollView::contentBounds() const {
  RectTransform* c = content.get();
  if (!c) return {};
  // LocalToParent gives viewport coordinates only because the content is a direct child of the
  // viewport; with an object between them the two rectangles could not be compared.
  return TransformedBounds(c->LocalToParent(), c->rect());
}

Vec2 ScrollView::OffsetToBounds(Vec2 delta) const {
  Vec2 offset;
  RectTransform* c = content.get();
  if (!c) return offset;
  const Rect view = viewBounds(), bounds = contentBounds();
  const bool moves[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!moves[axis]) continue;
    float low = Min(bounds, axis) + Axis(delta, axis), size = Size(bounds, axis);
    float high = low + size;
    const float viewLow = Min(view, axis), viewSize = Size(view, axis), viewHigh = viewLow + viewSize;
    if (size < viewSize) {
      // Short content rests where its pivot puts it inside the view.
      float spare = viewSize - size, p = Axis(c->pivot, axis);
      // Pads short content to exactly the view's size, so just one position is in bounds. With a
      // view of 400, content of 100 and pivot 0, all 300 spare goes above and the content rests at
      // the bottom.
      low -= spare * p;
      high += spare * (1 - p);
    }
    // A gap at the low edge gives a negative offset, one at the high edge a positive one.
    if (low > viewLow) SetAxis(offset, axis, viewLow - low);
    else if (high < viewHigh) SetAxis(offset, axis, viewHigh - high);
  }
  return offset;
}

Vec2 ScrollView::normalizedPosition() const {
  Vec2 out;
  if (!content) return out;
  const Rect view = viewBounds(), bounds = contentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    // Content of 1000 in a view of 400 hides 600; with its low edge 150 below the view's, the
    // value is 0.25. When nothing is hidden the division is avoided and the answer is just 0 or 1.
    float hidden = Size(bounds, axis) - Size(view, axis);
    float value = hidden > 0 ? (Min(view, axis) - Min(bounds, axis)) / hidden
                             : (Min(view, axis) > Min(bounds, axis) ? 1.0f : 0.0f);
    SetAxis(out, axis, value);
  }
  return out;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Rect view = viewBounds(), bounds = contentBounds();
  Vec2 target = c->anchoredPosition;
  const bool moves[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!moves[axis]) continue;
    float hidden = Size(bounds, axis) - Size(view, axis);
    float wantedLow = Min(view, axis) - Axis(position, axis) * hidden;
    // Shifting anchoredPosition shifts the bounds by the same amount, so the distance still
    // missing is simply added. Positions outside 0 to 1 are not clamped here.
    SetAxis(target, axis, Axis(target, axis) + wantedLow - Min(bounds, axis));
  }
  velocity_ = {};
  SetContentPosition(target);
  // Keeps LateUpdate from reading a jump made during a drag as pointer speed.
  previousPosition_ = c->anchoredPosition;
}

void ScrollView::SetContentPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) position.x = c->anchoredPosition.x;
  if (!vertical) position.y = c->anchoredPosition.y;
  // An unchanged position raises no event, so resting content stays silent although LateUpdate
  // calls this each frame.
  if (position == c->anchoredPosition) return;
  c->anchoredPosition = position;
  c->ApplyLayout();
  onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnUiBeginDrag(const UiPointerEvent& event) {
  RectTransform* view = View();
  // Measured in the view's coordinates, which stay put while the content moves under the pointer.
  std::optional<Vec2> at = view ? view->ScreenToLocal(event.screen) : std::nullopt;
  if (!content || !at) return;
  dragging_ = true;
  velocity_ = {};
  pointerStart_ = *at;
  contentStart_ = content->anchoredPosition;
}

void ScrollView::OnUiDrag(const UiPointerEvent& event) {
  if (!dragging_ || !content) return;
  std::optional<Vec2> at = View()->ScreenToLocal(event.screen);
  if (!at) return;
  // Worked out from the start of the drag, not added up per event, so the damping below does not
  // accumulate.
  Vec2 position = contentStart_ + (*at - pointerStart_);
  Vec2 offset = OffsetToBounds(position - content->anchoredPosition);
  // First brings the content fully back to its end; Elastic then gives part of the overstretch
  // back. Pulled 100 past the end in a view of 1000, offset is -100 and the content ends up about
  // 52 past it.
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Rect view = viewBounds();
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
  }
  SetContentPosition(position);
}

void ScrollView::OnUiEndDrag(const UiPointerEvent&) { dragging_ = false; }

void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::LateUpdate() {
  RectTransform* c = content.get();
  const float dt = Time::unscaledDeltaTime;
  if (!c || dt <= 0) return;

  if (!dragging_) {
    Vec2 offset = OffsetToBounds({});
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
      float v = Axis(velocity_, axis), p = Axis(position, axis), o = Axis(offset, axis);
      if (movementType == MovementType::Elastic && o != 0) {
        float target = p + o;
        // The spring takes over the glide's speed in v, so content gliding past an end carries on
        // a little before turning back.
        p = SmoothDamp(p, target, v, elasticity, dt);
        if (std::fabs(v) < kRestSpeed) v = 0;
        if (v == 0 && std::fabs(target - p) < kSnapDistance) p = target;
      } else if (inertia) {
        // The power makes slowing independent of frame rate: at 0.135, a speed of 1000 falls to
        // 135 after one second.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < kRestSpeed) v = 0;
        p += v * dt;
      } else {
        v = 0;
      }
      SetAxis(velocity_, axis, v);
      SetAxis(position, axis, p);
    }
    if (movementType == MovementType::Clamped) {
      // Checked again for the new position, since the glide above may have crossed an end in this
      // frame. Dropping the speed then stops it pushing against that end.
      Vec2 back = OffsetToBounds(position - c->anchoredPosition);
      position += back;
      if (back.x != 0) velocity_.x = 0;
      if (back.y != 0) velocity_.y = 0;
    }
    SetContentPosition(position);
  } else if (inertia) {
    Vec2 moved = (c->anchoredPosition - previousPosition_) / dt;
    // Blends the measured speed over several frames, so one uneven frame does not decide the
    // glide: at 60 frames a second each counts for a sixth.
    float k = std::min(1.0f, dt * 10);
    velocity_ = velocity_ + (moved - velocity_) * k;
  }
  previousPosition_ = c->anchoredPosition;
}

}  // namespace engine
