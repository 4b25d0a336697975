/*
 * Keeps a component's enabled switch and passes its timed work to the engine's scheduler, naming
 * itself as the owner. The component must already be attached to a game object before its state is
 * asked for or changed, since both go through gameObject_.
 */
#include "engine/scene/component.h"

#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace engine {

bool Component::isActiveAndEnabled() const {
  return enabled_ && !IsDestroying() && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored first, so that Refresh sees the new state.
  gameObject_->scene().Refresh(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  // A single call passes -1 where InvokeRepeating passes its rate.
  Engine::Get().scheduler().Invoke(*this, name, delay, -1, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
  Engine::Get().scheduler().Invoke(*this, name, delay, rate, std::move(call));
}

// A null name stands for every name, here and in IsInvoking.
void Component::CancelInvoke() { Engine::Get().scheduler().CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const std::string& name) { Engine::Get().scheduler().CancelInvoke(*this, &name); }
bool Component::IsInvoking(const std::string& name) const { return Engine::Get().scheduler().IsInvoking(*this, &name); }
bool Component::IsInvoking() const { return Engine::Get().scheduler().IsInvoking(*this, nullptr); }

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Get().scheduler().StartRoutine(*this, std::move(routine));
}
void Component::StopRoutine(RoutineHandle routine) { Engine::Get().scheduler().StopRoutine(routine); }
void Component::StopAllRoutines() { Engine::Get().scheduler().StopAllRoutines(*this); }

}  // namespace engine
