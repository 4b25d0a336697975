#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_tree.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Input;
class Renderer;
class SpriteBatcher;

// What every canvas shares: the list of live canvases in drawing order, the hit test,
// pointer delivery to buttons, toggles and scroll views, and drawing. While a canvas
// exists it answers the input's "is the pointer over UI" question and draws through the
// frame renderer's overlay step, after the world.
//
// The pointer is read once a frame from the engine's input, right after the input step
// (Engine::afterInput), so UI clicks reach their handlers before any fixed step or Update.
class UiSystem {
 public:
  static UiSystem& Get();

  // How far the pointer moves, in design pixels, before a press becomes a drag.
  float dragThreshold = 12;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  // Live canvases, bottom first.
  std::vector<Canvas*> SortedCanvases() const;

  // The topmost graphic under a screen point that catches the pointer, or null.
  Graphic* Raycast(Vec2 screen) const;
  bool IsOverUi(Vec2 screen) const { return Raycast(screen) != nullptr; }

  // Once a frame (later calls in the same frame do nothing): lays the canvases out and
  // delivers this frame's pointer events.
  void Tick();
  void Draw(SpriteBatcher& batcher);

 private:
  struct Press {
    bool active = false;
    Vec2 start, last;
    Ref<Component> pressTarget, dragTarget;
    bool dragging = false, cancelled = false;
  };
  void HookRenderer();
  void UnhookRenderer();
  void Reset();
  void DeliverPointer(const Input& input);
  void BeginPress(Vec2 screen);
  void MovePress(Vec2 screen);
  void EndPress(Vec2 screen);

  std::vector<Canvas*> canvases_;
  // Tick's walk order, kept to spare a list each frame.
  std::vector<Canvas*> layoutOrder_;
  mutable std::vector<UiNode> nodes_;
  Press press_;
  int lastTickFrame_ = -1;
  Renderer* hookedRenderer_ = nullptr;
  uint64_t hookedDevice_ = 0;
  Event<SpriteBatcher&>::Token drawToken_ = 0;
  Event<>::Token inputToken_ = 0;
};

}  // namespace engine
