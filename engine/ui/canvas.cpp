/*
 * Converts between screen pixels and canvas units and ties the canvas to the UI system while it is
 * enabled. Size and both conversions share one scale factor, recomputed only when the screen or
 * scaling settings change.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
uint64_t nextSerial = 0;
}

float Canvas::ScaleFor(Vec2 screenSize, Vec2 reference, float match) {
  // Also keeps the logarithms below finite.
  if (reference.x <= 0 || reference.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
  float byWidth = std::log2(screenSize.x / reference.x), byHeight = std::log2(screenSize.y / reference.y);
  // Blending logarithms balances opposite ratios: 2 by width and 0.5 by height at match 0.5 give
  // 1, not 1.25.
  return std::exp2(Mathf::Lerp(byWidth, byHeight, match));
}

float Canvas::scaleFactor() const {
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  ScaleMemo& m = scaleMemo_;
  // A scale of 0 marks an unfilled memo.
  if (m.scale == 0 || m.screen != screen || m.reference != referenceResolution || m.match != matchWidthOrHeight)
    m = {screen, referenceResolution, matchWidthOrHeight, ScaleFor(screen, referenceResolution, matchWidthOrHeight)};
  return m.scale;
}

Vec2 Canvas::size() const {
  float s = scaleFactor();
  return {Screen::width() / s, Screen::height() / s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  float s = scaleFactor();
  // Flips y: at height 1080 and scale 2, screen y 80 becomes 500.
  return {screen.x / s, (Screen::height() - screen.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 p) const {
  float s = scaleFactor();
  return {p.x * s, Screen::height() - p.y * s};
}

void Canvas::Awake() {
  serial_ = ++nextSerial;
  RectTransform& rt = RectTransform::Require(gameObject());
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  ResetRootTransform();
}

void Canvas::ResetRootTransform() {
  Transform& t = transform();
  // Only z survives the reset.
  t.SetLocalPosition({0, 0, t.localPosition().z});
  t.SetLocalRotation(0);
  t.SetLocalScale(1);
}

void Canvas::OnEnable() { UiSystem::Get().Register(*this); }
void Canvas::OnDisable() { UiSystem::Get().Unregister(*this); }
void Canvas::Update() { UiSystem::Get().Tick(); }

}  // namespace engine
