/*
 * Connects canvases to the engine's input and renderer. The first registered canvas installs the
 * hit test and the tick, and the last one to leave removes them. Tick lays the canvases out and
 * then turns pointer state into calls on press and drag handlers, while Draw walks the same sorted
 * canvases to paint them. press_ carries one gesture from BeginPress through MovePress to
 * EndPress. Handlers run arbitrary code, so stored targets are looked up through As before they
 * are called.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_painter.h"

namespace engine {

namespace {

bool Alive(const Ref<Component>& c) { return c && !c->IsDestroying() && c->isActiveAndEnabled(); }

// The nearest live component of kind I at or above the hit element, within its canvas.
template <class I>
Ref<Component> FindHandler(Graphic& hit) {
  // Walks up from the hit element, so a graphic without a handler passes the event to an ancestor.
  // The canvas's own object is still searched before the walk stops.
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    GameObject& object = t->gameObject();
    for (const auto& c : object.components())
      if (dynamic_cast<I*>(c.get()) && !c->IsDestroying() && c->isActiveAndEnabled()) return Ref<Component>(c.get());
    if (object.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Null when the component is gone, being destroyed, inactive or not an I, so callers need a single
// test.
template <class I>
I* As(const Ref<Component>& c) {
  return Alive(c) ? dynamic_cast<I*>(c.get()) : nullptr;
}

}  // namespace

UiSystem& UiSystem::Get() {
  static UiSystem system;
  return system;
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
  if (canvases_.empty()) {
    // Clearing lastTickFrame_ lets a new first canvas tick even if the previous set already ticked
    // this frame.
    Reset();
    Engine::Get().input().SetUiHitTest([](Vec2 screen) { return UiSystem::Get().IsOverUi(screen); });
    inputToken_ = Engine::Get().afterInput.Subscribe([] { UiSystem::Get().Tick(); });
  }
  canvases_.push_back(&canvas);
  HookRenderer();
}

void UiSystem::Unregister(Canvas& canvas) {
  auto it = std::find(canvases_.begin(), canvases_.end(), &canvas);
  if (it == canvases_.end()) return;
  canvases_.erase(it);
  if (!canvases_.empty()) return;
  Engine::Get().input().SetUiHitTest(nullptr);
  Engine::Get().afterInput.Unsubscribe(inputToken_);
  inputToken_ = 0;
  UnhookRenderer();
  Reset();
}

void UiSystem::Reset() {
  press_ = {};
  lastTickFrame_ = -1;
}

void UiSystem::HookRenderer() {
  // One renderer lives at a time; a different one (or a new one where the old one was)
  // means the hooked one is gone, so there is nothing to unsubscribe from.
  Renderer* current = Renderer::current();
  uint64_t device = current ? current->device().serial() : 0;
  if (current == hookedRenderer_ && device == hookedDevice_) return;
  hookedRenderer_ = current;
  hookedDevice_ = device;
  drawToken_ = current ? current->drawOverlay.Subscribe([](SpriteBatcher& b) { UiSystem::Get().Draw(b); }) : 0;
}

void UiSystem::UnhookRenderer() {
  Renderer* current = Renderer::current();
  // The token is meaningful only to the renderer that issued it, so both pointer and device serial
  // must match before unsubscribing.
  if (current && current == hookedRenderer_ && current->device().serial() == hookedDevice_)
    current->drawOverlay.Unsubscribe(drawToken_);
  hookedRenderer_ = nullptr;
  hookedDevice_ = 0;
  drawToken_ = 0;
}

namespace {

void SortForDrawing(std::vector<Canvas*>& canvases) {
  std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    // std::sort is not stable; the serial settles equal sorting orders, so drawing and hit testing
    // agree.
    return a->serial() < b->serial();
  });
}

}  // namespace

std::vector<Canvas*> UiSystem::SortedCanvases() const {
  std::vector<Canvas*> sorted = canvases_;
  SortForDrawing(sorted);
  return sorted;
}

Graphic* UiSystem::Raycast(Vec2 screen) const {
  std::vector<Canvas*> sorted = SortedCanvases();
  // Canvases and nodes are both in drawing order, so walking them backwards meets the topmost
  // graphic first.
  for (auto c = sorted.rbegin(); c != sorted.rend(); ++c) {
    Vec2 p = (*c)->ScreenToCanvas(screen);
    nodes_.clear();
    CollectUiNodes(**c, nodes_);
    for (auto n = nodes_.rbegin(); n != nodes_.rend(); ++n) {
      if (!n->graphic->raycastTarget || !n->blocksRaycasts) continue;
      if (n->clip && !n->clip->Contains(p)) continue;
      // The clip is tested in canvas coordinates, the rectangle in the element's own, so rotated
      // elements are hit by their true shape. A map without an inverse cannot be hit.
      std::optional<Vec2> local = InverseApply(n->toCanvas, p);
      if (local && n->rect.Contains(*local)) return n->graphic;
    }
  }
  return nullptr;
}

void UiSystem::Tick() {
  if (canvases_.empty() || lastTickFrame_ == Time::frameCount) return;
  lastTickFrame_ = Time::frameCount;
  // Checked every frame because the renderer may be replaced while canvases stay registered.
  HookRenderer();
  layoutOrder_ = canvases_;
  SortForDrawing(layoutOrder_);
  for (Canvas* c : layoutOrder_) LayOutUi(*c);
  DeliverPointer(Engine::Get().input());
}

void UiSystem::DeliverPointer(const Input& input) {
  Vec2 at = input.screenPosition();
  bool pressed = input.pressedThisFrame(), released = input.releasedThisFrame(), held = input.held();
  if (pressed && released && held) {
    // The earlier press ended and a new one began within the frame.
    EndPress(at);
    BeginPress(at);
    return;
  }
  // A press and release within one frame, with nothing held at the end, runs BeginPress and then
  // EndPress, so a quick tap still clicks.
  if (pressed) BeginPress(at);
  if (held && press_.active) MovePress(at);
  if (released) EndPress(at);
}

void UiSystem::BeginPress(Vec2 screen) {
  press_ = {};
  press_.active = true;
  press_.start = press_.last = screen;
  Graphic* hit = Raycast(screen);
  if (!hit) return;
  // The two searches are separate: an inner element can take the press while one further up takes
  // the drag.
  press_.pressTarget = FindHandler<UiPressHandler>(*hit);
  press_.dragTarget = FindHandler<UiDragHandler>(*hit);
  if (auto* h = As<UiPressHandler>(press_.pressTarget)) h->OnUiPointerDown({screen, press_.start});
}

void UiSystem::MovePress(Vec2 screen) {
  if (screen == press_.last) return;
  press_.last = screen;
  UiDragHandler* drag = As<UiDragHandler>(press_.dragTarget);
  if (!drag) return;
  if (!press_.dragging) {
    Canvas* canvas = press_.dragTarget->gameObject().GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1;
    // Screen distance is compared, so a threshold of 12 at scale 2 needs 24 screen pixels.
    if ((screen - press_.start).Magnitude() < dragThreshold * scale) return;
    press_.dragging = true;
    // When one component handles both, its press is not cancelled and it still gets the pointer-up
    // at release.
    if (press_.pressTarget != press_.dragTarget) {
      press_.cancelled = true;
      if (auto* h = As<UiPressHandler>(press_.pressTarget)) h->OnUiPressCancelled();
    }
    drag->OnUiBeginDrag({screen, press_.start});
    // OnUiBeginDrag may have disabled or destroyed the target, so it is looked up again.
    drag = As<UiDragHandler>(press_.dragTarget);
    if (!drag) return;
  }
  drag->OnUiDrag({screen, press_.start});
}

void UiSystem::EndPress(Vec2 screen) {
  if (!press_.active) return;
  // The gesture is copied and cleared before any handler runs, so handlers see no press in
  // progress.
  Press press = press_;
  press_ = {};
  UiPointerEvent event{screen, press.start};
  if (press.dragging)
    if (auto* d = As<UiDragHandler>(press.dragTarget)) d->OnUiEndDrag(event);
  if (press.cancelled) return;
  auto* h = As<UiPressHandler>(press.pressTarget);
  if (!h) return;
  h->OnUiPointerUp(event);
  // Hit testing lays the canvas out again, so changes made by OnUiPointerUp count. A click needs
  // the release to lead to the same handler, though not to the same graphic.
  Graphic* hit = Raycast(screen);
  if (hit && FindHandler<UiPressHandler>(*hit) == press.pressTarget)
    if (auto* again = As<UiPressHandler>(press.pressTarget)) again->OnUiClick(event);
}

void UiSystem::Draw(SpriteBatcher& batcher) {
  std::vector<UiNode> nodes;
  for (Canvas* c : SortedCanvases()) {
    nodes.clear();
    CollectUiNodes(*c, nodes);
    Vec2 size = c->size();
    batcher.SetView({0, size.x, 0, size.y}, c->scaleFactor());
    UiPainter painter(batcher);
    for (const UiNode& n : nodes) {
      // Invisible graphics are skipped here only; Raycast ignores alpha, so they can still catch
      // the pointer.
      if (n.alpha <= 0) continue;
      painter.BeginElement(n.toCanvas, n.clip, n.alpha, n.graphic->grayscale);
      n.graphic->Paint(painter, n.rect);
    }
  }
}

}  // namespace engine
