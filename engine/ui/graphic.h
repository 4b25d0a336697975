#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class UiPainter;
class RectTransform;

// Something the canvas draws in its element's rectangle. Graphics draw in hierarchy
// order (a child over its parent, a later sibling over an earlier one); those with
// raycastTarget catch the pointer, the others let it through.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by a button or toggle for its pressed and disabled looks, on top of `color`.
  Color stateTint = Color::White();
  bool grayscale = false;

  void Awake() override;
  RectTransform& rectTransform() const;
  // Submits the quads for `rect` (the element's rectangle in its own coordinates).
  virtual void Paint(UiPainter& painter, const Rect& rect) = 0;
};

}  // namespace engine
