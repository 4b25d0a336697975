#pragma once

#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_tree.h"

namespace engine {

// A screen-space drawing surface in design pixels, on a root object: its UI elements are
// children of that object. The design size (portrait 720 x 1280) is scaled to fit the
// real screen: by its width, its height, or a blend of the two (matchWidthOrHeight from
// 0 to 1, blended in log space so halfway between a doubled width and a halved height is
// no scaling). Canvases draw after the world, lowest sortingOrder first; equal orders
// draw in the order the canvases were made. The canvas's object always sits at the
// origin unrotated and unscaled, so UI world positions are canvas pixels.
class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 720, kReferenceHeight = 1280;

  Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
  float matchWidthOrHeight = 0;
  int sortingOrder = 0;

  // Screen pixels per canvas pixel for a screen of the given size.
  static float ScaleFor(Vec2 screenSize, Vec2 reference, float match);
  float scaleFactor() const;
  // The canvas in its own pixels: (0, 0) at the bottom-left corner of the screen.
  Vec2 size() const;
  Rect rect() const { return {0, 0, size().x, size().y}; }

  // Screen pixels (y down from the top-left corner) to canvas pixels (y up) and back.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvasPoint) const;

  // Creation order, which breaks ties between equal sorting orders.
  uint64_t serial() const { return serial_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Puts the canvas's object back at the origin (its Transform is the canvas's own).
  void ResetRootTransform();
  // Its walk, for CollectUiNodes and LayOutUi.
  UiTree& tree() { return tree_; }

 private:
  uint64_t serial_ = 0;
  UiTree tree_;
  // The last scale worked out and what it was worked out from: the log and exp of
  // ScaleFor are asked for several times a frame with the same screen.
  struct ScaleMemo {
    Vec2 screen, reference;
    float match = 0, scale = 0;
  };
  mutable ScaleMemo scaleMemo_;
};

}  // namespace engine
