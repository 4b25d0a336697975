/*
 * Queues raw pointer, touch and key events, then applies them in arrival order once per frame.
 * DeliverEvents clears the one-frame flags, takes the whole queue, and routes each event to
 * ApplyKey or ApplyPointer, which update the state that the queries read. Press and release
 * callbacks run while the batch is being applied, whereas drag waits until it is finished.
 */
#include "engine/input/input.h"

#include <utility>

#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace engine {

namespace {

using PointerCallback = void (Component::*)();

// Index loop: a handler may add components to the object.
void Tell(GameObject& object, PointerCallback callback) {
  const auto& components = object.components();
  // n is fixed at the start, so components added by a handler do not hear this event; checking the
  // live size as well covers a list that shrinks.
  for (size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->isActiveAndEnabled()) (c->*callback)();
  }
}

// Key::Count and anything beyond it fail, and a negative value wraps to a huge size_t and fails
// too, which keeps indexing into keys_ in bounds.
bool IsKey(Key key) { return static_cast<size_t>(key) < kKeyCount; }

}  // namespace

Input& Input::Current() { return Engine::Get().input(); }

void Input::PushPointerDown(Vec2 screen) { queue_.push_back({RawEvent::Kind::Down, Source::Mouse, 0, screen}); }
void Input::PushPointerMove(Vec2 screen) { queue_.push_back({RawEvent::Kind::Move, Source::Mouse, 0, screen}); }
void Input::PushPointerUp(Vec2 screen) { queue_.push_back({RawEvent::Kind::Up, Source::Mouse, 0, screen}); }
void Input::PushTouchDown(int64_t finger, Vec2 screen) {
  queue_.push_back({RawEvent::Kind::Down, Source::Touch, finger, screen});
}
void Input::PushTouchMove(int64_t finger, Vec2 screen) {
  queue_.push_back({RawEvent::Kind::Move, Source::Touch, finger, screen});
}
void Input::PushTouchUp(int64_t finger, Vec2 screen) {
  queue_.push_back({RawEvent::Kind::Up, Source::Touch, finger, screen});
}
void Input::PushKeyDown(Key key) {
  if (IsKey(key)) queue_.push_back({RawEvent::Kind::KeyDown, Source::None, 0, {}, key});
}
void Input::PushKeyUp(Key key) {
  if (IsKey(key)) queue_.push_back({RawEvent::Kind::KeyUp, Source::None, 0, {}, key});
}

const Input::KeyState& Input::State(Key key) const {
  static const KeyState kNone;
  return IsKey(key) ? keys_[static_cast<size_t>(key)] : kNone;
}

void Input::SetScreenMapping(std::function<Vec2(Vec2)> screenToWorld, std::function<Vec2(Vec2)> worldToScreen) {
  screenToWorld_ = std::move(screenToWorld);
  worldToScreen_ = std::move(worldToScreen);
}

Vec2 Input::ScreenToWorld(Vec2 screen) const { return screenToWorld_ ? screenToWorld_(screen) : screen; }
Vec2 Input::WorldToScreen(Vec2 world) const { return worldToScreen_ ? worldToScreen_(world) : world; }

void Input::SetUiHitTest(std::function<bool(Vec2)> hitTest) { uiHitTest_ = std::move(hitTest); }

bool Input::IsOverUI(Vec2 screen) const { return uiHitTest_ && uiHitTest_(screen); }

bool Input::Owns(const RawEvent& e) const {
  // The mouse is matched by source alone; a touch must also be the finger that began the press.
  return e.source == source_ && (source_ != Source::Touch || e.finger == finger_);
}

void Input::DeliverEvents(Scene& /*scene*/, PhysicsWorld& physics) {
  pressedThisFrame_ = releasedThisFrame_ = movedWhileHeld_ = false;
  // held is left alone because it spans frames. Clearing consumed here is what gives a consumed
  // key back to its readers.
  for (KeyState& k : keys_) k.pressed = k.released = k.consumed = false;
  if (pressed_ && pressed_->IsDestroying()) pressed_.Reset();

  // Handlers may push events; those wait for the next frame.
  std::vector<RawEvent> events = std::move(queue_);
  // A moved-from vector has unspecified contents, so it is emptied explicitly before handlers can
  // push to it.
  queue_.clear();
  for (const RawEvent& e : events) {
    if (e.kind == RawEvent::Kind::KeyDown || e.kind == RawEvent::Kind::KeyUp) {
      ApplyKey(e);
    } else {
      ApplyPointer(e, physics);
    }
  }

  // Running after the batch turns many moves into one drag at the final position. If the release
  // came in the same batch, held_ is already false and no drag is sent.
  if (held_ && movedWhileHeld_ && pressed_ && !pressed_->IsDestroying()) Tell(*pressed_, &Component::OnPointerDrag);
}

void Input::ConsumeKey(Key key) {
  // Only the queries are masked; the real held state stays, so auto-repeat is still recognised as
  // such.
  if (IsKey(key)) keys_[static_cast<size_t>(key)].consumed = true;
}

void Input::ApplyKey(const RawEvent& e) {
  KeyState& k = keys_[static_cast<size_t>(e.key)];
  if (e.kind == RawEvent::Kind::KeyDown) {
    // Auto-repeat while held is not a new press.
    if (k.held) return;
    k.held = k.pressed = true;
  } else if (k.held) {
    // pressed stays set, so a tap whose down and up arrive in one batch reads as both pressed and
    // released, but not held.
    k.held = false;
    k.released = true;
  }
}

void Input::ApplyPointer(const RawEvent& e, PhysicsWorld& physics) {
  switch (e.kind) {
    case RawEvent::Kind::Down: {
      if (held_) return;
      held_ = pressedThisFrame_ = true;
      // Movement from an earlier hold in the same batch must not count as a drag of the newly
      // pressed object.
      movedWhileHeld_ = false;
      source_ = e.source;
      finger_ = e.finger;
      screen_ = e.screen;
      pressed_.Reset();
      // The press is already recorded, so held() and pressedThisFrame() are true over UI as well;
      // pressed_ stays empty, so no object hears the drag or release.
      if (IsPointerOverUI()) return;
      std::vector<Collider*> hits = physics.OverlapPoint(ScreenToWorld(screen_));
      if (hits.empty()) return;
      pressed_ = Ref<GameObject>(hits.front()->gameObject());
      Tell(*pressed_, &Component::OnPointerDown);
      return;
    }
    case RawEvent::Kind::Move:
      // Only the mouse hovers; a touch moves the pointer only while it holds it.
      if (held_ ? !Owns(e) : e.source != Source::Mouse) return;
      // Compared before screen_ is overwritten; a move to the same position does not count as a
      // drag.
      if (held_ && !(e.screen == screen_)) movedWhileHeld_ = true;
      screen_ = e.screen;
      return;
    case RawEvent::Kind::Up: {
      if (!held_ || !Owns(e)) return;
      held_ = false;
      releasedThisFrame_ = true;
      source_ = Source::None;
      screen_ = e.screen;
      GameObject* target = pressed_.get();
      // Cleared before the callback, so an OnPointerUp handler already sees the pointer as
      // released with no pressed object.
      pressed_.Reset();
      if (target && !target->IsDestroying()) Tell(*target, &Component::OnPointerUp);
      return;
    }
    case RawEvent::Kind::KeyDown:
    case RawEvent::Kind::KeyUp:
      return;
  }
}

void Input::Clear() {
  queue_.clear();
  held_ = pressedThisFrame_ = releasedThisFrame_ = movedWhileHeld_ = false;
  screen_ = {};
  source_ = Source::None;
  finger_ = 0;
  pressed_.Reset();
  keys_ = {};
  // Without the mappings, screen and world coordinates coincide again.
  screenToWorld_ = worldToScreen_ = nullptr;
  uiHitTest_ = nullptr;
}

}  // namespace engine
