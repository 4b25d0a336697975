#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/scene/handle.h"
#include "engine/time/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// A piece of behaviour on a game object. The engine calls the virtual steps in the frame
// order documented in docs/frame-order.md. Timed work started through a component (delayed
// calls, named invokes, routines) belongs to it and is cancelled when it is destroyed or
// disabled.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // True from the Destroy call (of this component or its object) until it is gone.
  bool IsDestroying() const;

  template <class T>
  T* GetComponent() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Trigger contacts, delivered after each fixed step.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Pointer pressed on, released after pressing on, and dragged from this object's collider.
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerDrag() {}

  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Named delayed and repeated calls.
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  // Routines run until their first wait at once, then resume from the frame loop.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle routine);
  void StopAllRoutines();

  // Changes whenever the component stops being active and enabled, so timed work
  // started before can tell it must not run.
  uint32_t activationEpoch() const { return activationEpoch_; }

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  // Whether OnEnable has run without a matching OnDisable.
  bool live_ = false;
  uint32_t activationEpoch_ = 0;
};

// The per-frame steps a component class overrides. The scene walks each step over only the
// components that have it: most components have no FixedUpdate or LateUpdate, and calling
// the empty one would do nothing.
enum ComponentSteps : uint8_t {
  kFixedUpdateStep = 1,
  kUpdateStep = 2,
  kLateUpdateStep = 4,
};

template <class T>
constexpr uint8_t OverriddenSteps() {
  // &T::Update names Component's own member unless some class on the way to T declares one.
  uint8_t steps = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) steps |= kFixedUpdateStep;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) steps |= kUpdateStep;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) steps |= kLateUpdateStep;
  return steps;
}

}  // namespace engine

// Component::GetComponent, transform and IsDestroying are defined there, once GameObject
// is complete.
#include "engine/scene/game_object.h"
