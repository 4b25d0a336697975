#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine2d.h"

namespace engine {

class Canvas;
class Graphic;

// One graphic of a canvas as laid out this moment, in drawing order.
struct UiNode {
  Graphic* graphic = nullptr;
  Affine2D toCanvas;
  Rect rect;  // in the element's own coordinates
  std::optional<Rect> clip;  // in canvas pixels, from the masks above
  float alpha = 1;
  bool blocksRaycasts = true;
};

// Lays out the canvas's active elements top-down (writing their Transforms) and lists
// their enabled graphics: parents before children, siblings in order. A nested canvas
// is left to itself.
void CollectUiNodes(Canvas& canvas, std::vector<UiNode>& out);
// Only the layout of CollectUiNodes, for when the graphics are not wanted.
void LayOutUi(Canvas& canvas);

}  // namespace engine
