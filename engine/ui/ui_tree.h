#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine2d.h"

namespace engine {

class Canvas;
class CanvasGroup;
class GameObject;
class Graphic;
class RectMask;
class RectTransform;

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

// A canvas's walk (CollectUiNodes, LayOutUi). Its elements, in walk order with the
// components the walk uses, are worked out again only when the canvas's object tree
// changes shape (GameObject::treeVersion): the layout runs every frame, the tree's
// shape changes seldom.
class UiTree {
 public:
  void Collect(Canvas& canvas, std::vector<UiNode>& out);
  void LayOut(Canvas& canvas);

 private:
  struct Element {
    GameObject* object;
    int parent;  // index of the parent's element; -1 for the canvas's own object
    RectTransform* rect;  // null for an element placed by its Transform alone
    CanvasGroup* group;
    RectMask* mask;
    uint32_t firstGraphic, graphicCount;  // into graphics_
  };
  // What an element passes on to its children.
  struct Passed {
    Rect rect;
    Affine2D toCanvas;
    std::optional<Rect> clip;
    float alpha = 1;
    bool blocksRaycasts = true;
  };

  // Brings elements_ up to date: the canvas's own object first, then its active elements.
  void Refresh(Canvas& canvas);
  void Add(GameObject& object, int parent);

  std::vector<Element> elements_;
  std::vector<Graphic*> graphics_;
  const GameObject* root_ = nullptr;
  uint64_t rootVersion_ = 0;
  // Scratch of the walks, one entry per element.
  std::vector<Passed> passed_;
  std::vector<Rect> rects_;
};

}  // namespace engine
