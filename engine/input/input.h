#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key.h"
#include "engine/scene/ref.h"

namespace engine {

class Scene;
class PhysicsWorld;
class GameObject;

// Pointer, touch and keys. The platform pushes raw events between frames; the first step
// of each frame applies them, so "pressed" and "released" read true for exactly that
// frame. Mouse and the first finger down both drive the one pointer; while one of them
// holds it, the other's presses (and further fingers) are ignored.
//
// Per-object events: a press hit-tests the colliders under the pointer's world position
// and the topmost object hears OnPointerDown on all its live components. While the
// pointer is held and moves, that object hears OnPointerDrag once a frame, and on release
// OnPointerUp, wherever the pointer is by then. A press on UI reaches no object.
class Input {
 public:
  static Input& Current();

  // Platform side, in screen pixels.
  void PushPointerDown(Vec2 screen);
  void PushPointerMove(Vec2 screen);
  void PushPointerUp(Vec2 screen);
  void PushTouchDown(int64_t finger, Vec2 screen);
  void PushTouchMove(int64_t finger, Vec2 screen);
  void PushTouchUp(int64_t finger, Vec2 screen);
  void PushKeyDown(Key key);
  void PushKeyUp(Key key);

  // Step 1 of the frame: applies the queued events and delivers per-object events.
  void DeliverEvents(Scene& scene, PhysicsWorld& physics);
  // Forgets queued events, all state and both hooks (shutdown).
  void Clear();

  // Primary pointer.
  bool held() const { return held_; }
  bool pressedThisFrame() const { return pressedThisFrame_; }
  bool releasedThisFrame() const { return releasedThisFrame_; }
  Vec2 screenPosition() const { return screen_; }
  Vec2 worldPosition() const { return ScreenToWorld(screen_); }
  // The object the current press landed on, while it lives.
  GameObject* pressedObject() const { return pressed_.get(); }

  bool KeyHeld(Key key) const { return State(key).held && !State(key).consumed; }
  bool KeyPressed(Key key) const { return State(key).pressed && !State(key).consumed; }
  bool KeyReleased(Key key) const { return State(key).released && !State(key).consumed; }
  // Takes the key for whoever asked: for the rest of this frame it reads as neither held,
  // pressed nor released, so one press is acted on once even when several readers look.
  // The next frame reads it as it really is.
  void ConsumeKey(Key key);

  // The camera supplies the mapping, both ways; until then screen and world coincide.
  void SetScreenMapping(std::function<Vec2(Vec2 screen)> screenToWorld, std::function<Vec2(Vec2 world)> worldToScreen);
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec2 world) const;
  // The UI answers whether a screen point is on one of its elements.
  void SetUiHitTest(std::function<bool(Vec2 screen)> hitTest);
  bool IsPointerOverUI() const { return IsOverUI(screen_); }
  bool IsOverUI(Vec2 screen) const;

 private:
  enum class Source { None, Mouse, Touch };
  struct RawEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp } kind;
    Source source = Source::Mouse;
    int64_t finger = 0;
    Vec2 screen;
    Key key = Key::Escape;
  };
  struct KeyState {
    bool held = false, pressed = false, released = false;
    bool consumed = false;
  };
  const KeyState& State(Key key) const;
  bool Owns(const RawEvent& e) const;
  void ApplyPointer(const RawEvent& e, PhysicsWorld& physics);
  void ApplyKey(const RawEvent& e);

  std::vector<RawEvent> queue_;
  bool held_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
  bool movedWhileHeld_ = false;
  Vec2 screen_;
  Source source_ = Source::None;
  int64_t finger_ = 0;
  Ref<GameObject> pressed_;
  std::array<KeyState, kKeyCount> keys_{};
  std::function<Vec2(Vec2)> screenToWorld_;
  std::function<Vec2(Vec2)> worldToScreen_;
  std::function<bool(Vec2)> uiHitTest_;
};

}  // namespace engine
