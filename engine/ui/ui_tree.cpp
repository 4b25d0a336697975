/*
 * Flattens a canvas's object tree into a list and walks it to place elements and gather their
 * graphics. Refresh rebuilds the list through Add when the root or its tree version changes.
 * Parents are stored before their children, so Collect and LayOut need one forward loop, reading
 * the parent's finished result by index. Enabled flags and group values are read on each walk and
 * are not cached.
 */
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

const GameObject& RootOf(const GameObject& object) {
  const Transform* t = &object.transform();
  while (t->parent()) t = t->parent();
  return t->gameObject();
}

}  // namespace

void UiTree::Refresh(Canvas& canvas) {
  const GameObject& root = RootOf(canvas.gameObject());
  // The cached raw pointers hold only while treeVersion changes with everything Add looks at:
  // children, active flags and components.
  if (&root == root_ && root.treeVersion() == rootVersion_ && !elements_.empty()) return;
  elements_.clear();
  graphics_.clear();
  Add(canvas.gameObject(), -1);
  root_ = &root;
  rootVersion_ = root.treeVersion();
}

void UiTree::Add(GameObject& object, int parent) {
  // The object's graphics are appended before any child is visited, so they form one unbroken run
  // in graphics_.
  const auto firstGraphic = static_cast<uint32_t>(graphics_.size());
  object.ForEachComponent<Graphic>([this](Graphic& g) { graphics_.push_back(&g); });
  const auto graphicCount = static_cast<uint32_t>(graphics_.size()) - firstGraphic;
  RectTransform* rect = parent < 0 ? nullptr : object.GetComponent<RectTransform>();
  // An index stays valid when the recursion below makes elements_ reallocate; a reference would
  // not.
  const int index = static_cast<int>(elements_.size());
  elements_.push_back({&object, parent, rect, object.GetComponent<CanvasGroup>(), object.GetComponent<RectMask>(),
                       firstGraphic, graphicCount});
  for (Transform* childTransform : object.transform().children()) {
    GameObject& child = childTransform->gameObject();
    if (!child.activeSelf() || child.IsDestroying() || child.GetComponent<Canvas>()) continue;
    Add(child, index);
  }
}

// Appends to out without clearing it, so callers empty a reused list first.
void UiTree::Collect(Canvas& canvas, std::vector<UiNode>& out) {
  canvas.ResetRootTransform();
  Refresh(canvas);
  passed_.resize(elements_.size());
  for (size_t i = 0; i < elements_.size(); ++i) {
    const Element& e = elements_[i];
    // Entries are reused between walks, so both branches must set every field or last frame's clip
    // or alpha would linger.
    Passed& state = passed_[i];
    if (e.parent < 0) {
      state = {};
      state.rect = canvas.rect();
    } else {
      const Passed& above = passed_[static_cast<size_t>(e.parent)];
      Affine2D local;
      if (e.rect) {
        RectPlacement placement = e.rect->PlaceIn(above.rect);
        state.rect = placement.rect;
        local = e.rect->LocalToParentAt(placement.pivotPosition);
      } else {
        const Transform& t = e.object->transform();
        Vec3 p = t.localPosition(), s = t.localScale();
        // Without a RectTransform the element has an empty rectangle, and its children are placed
        // within that.
        state.rect = {};
        local = Affine2D::TRS(p.xy(), t.localRotation(), {s.x, s.y});
      }
      state.toCanvas = Compose(above.toCanvas, local);
      state.clip = above.clip;
      state.alpha = above.alpha;
      state.blocksRaycasts = above.blocksRaycasts;
    }
    if (e.group && e.group->enabled()) {
      // Applied before the graphics are listed, so the group affects its own element too. Nested
      // alphas multiply: 0.5 inside 0.5 gives 0.25. Once blocksRaycasts is false, no group below
      // can turn it back on.
      state.alpha *= e.group->alpha;
      state.blocksRaycasts = state.blocksRaycasts && e.group->blocksRaycasts;
    }
    for (uint32_t g = e.firstGraphic; g < e.firstGraphic + e.graphicCount; ++g)
      if (graphics_[g]->enabled())
        out.push_back({graphics_[g], state.toCanvas, state.rect, state.clip, state.alpha, state.blocksRaycasts});
    // A mask clips the element's children, not the element itself.
    if (e.mask && e.mask->enabled()) {
      // A rotated mask clips to the box around it. Nested masks intersect, so an inner one can
      // only narrow the clip.
      Rect bounds = TransformedBounds(state.toCanvas, state.rect);
      state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
    }
  }
}

// Follows the same order and placement as Collect but carries only rectangles, leaving out maps,
// clips and alpha.
void UiTree::LayOut(Canvas& canvas) {
  canvas.ResetRootTransform();
  Refresh(canvas);
  rects_.resize(elements_.size());
  for (size_t i = 0; i < elements_.size(); ++i) {
    const Element& e = elements_[i];
    if (e.parent < 0)
      rects_[i] = canvas.rect();
    else
      rects_[i] = e.rect ? e.rect->PlaceIn(rects_[static_cast<size_t>(e.parent)]).rect : Rect{};
  }
}

void CollectUiNodes(Canvas& canvas, std::vector<UiNode>& out) { canvas.tree().Collect(canvas, out); }
void LayOutUi(Canvas& canvas) { canvas.tree().LayOut(canvas); }

}  // namespace engine
