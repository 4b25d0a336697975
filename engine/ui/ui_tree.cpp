#include "engine/ui/ui_tree.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

struct WalkState {
  Rect rect;
  Affine2D toCanvas;
  std::optional<Rect> clip;
  float alpha = 1;
  bool blocksRaycasts = true;
};

void Walk(GameObject& object, WalkState state, std::vector<UiNode>& out) {
  if (auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
    state.alpha *= group->alpha;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
  }
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->enabled()) out.push_back({g, state.toCanvas, state.rect, state.clip, state.alpha, state.blocksRaycasts});

  std::optional<Rect> childClip = state.clip;
  if (auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
    Rect bounds = TransformedBounds(state.toCanvas, state.rect);
    childClip = state.clip ? Intersect(*state.clip, bounds) : bounds;
  }
  for (Transform* childTransform : object.transform().children()) {
    GameObject& child = childTransform->gameObject();
    if (!child.activeSelf() || child.IsDestroying() || child.GetComponent<Canvas>()) continue;
    WalkState next = state;
    next.clip = childClip;
    Affine2D local;
    if (auto* rt = child.GetComponent<RectTransform>()) {
      RectPlacement placement = rt->ApplyLayoutIn(state.rect);
      next.rect = placement.rect;
      local = rt->LocalToParentAt(placement.pivotPosition);
    } else {
      Vec3 p = childTransform->localPosition(), s = childTransform->localScale();
      next.rect = {};
      local = Affine2D::TRS(p.xy(), childTransform->localRotation(), {s.x, s.y});
    }
    next.toCanvas = Compose(state.toCanvas, local);
    Walk(child, next, out);
  }
}

// The layout half of Walk alone: the same elements get the same places.
void LayOut(GameObject& object, const Rect& rect) {
  for (Transform* childTransform : object.transform().children()) {
    GameObject& child = childTransform->gameObject();
    if (!child.activeSelf() || child.IsDestroying() || child.GetComponent<Canvas>()) continue;
    auto* rt = child.GetComponent<RectTransform>();
    LayOut(child, rt ? rt->ApplyLayoutIn(rect).rect : Rect{});
  }
}

}  // namespace

void LayOutUi(Canvas& canvas) {
  canvas.ResetRootTransform();
  LayOut(canvas.gameObject(), canvas.rect());
}

void CollectUiNodes(Canvas& canvas, std::vector<UiNode>& out) {
  canvas.ResetRootTransform();
  WalkState root;
  root.rect = canvas.rect();
  Walk(canvas.gameObject(), root, out);
}

}  // namespace engine
