/*
 * Forwards each free function to the tween system of the running engine, which holds all the
 * state. The engine is looked up anew on every call, so nothing is cached here between calls.
 */
#include "engine/tween/tween.h"

#include <utility>

#include "engine/engine.h"

namespace engine::Tween {

void MoveTo(GameObject& object, Vec3 target, TweenArgs args) {
  Engine::Get().tweens().MoveTo(object, target, std::move(args));
}

// The points and args are taken by value and moved on, so a caller passing temporaries pays for no
// copy of the vector, name or callbacks.
void MoveAlongPath(GameObject& object, std::vector<Vec3> points, TweenArgs args) {
  Engine::Get().tweens().MoveAlongPath(object, std::move(points), std::move(args));
}

void ScaleTo(GameObject& object, Vec3 scale, TweenArgs args) {
  Engine::Get().tweens().ScaleTo(object, scale, std::move(args));
}

void ValueTo(GameObject& owner, float from, float to, TweenArgs args, std::function<void(float)> onUpdate) {
  Engine::Get().tweens().ValueTo(owner, from, to, std::move(args), std::move(onUpdate));
}

// The types of from and to select the overload, and onUpdate receives that same type.
void ValueTo(GameObject& owner, Vec3 from, Vec3 to, TweenArgs args, std::function<void(Vec3)> onUpdate) {
  Engine::Get().tweens().ValueTo(owner, from, to, std::move(args), std::move(onUpdate));
}

void ValueTo(GameObject& owner, Color from, Color to, TweenArgs args, std::function<void(Color)> onUpdate) {
  Engine::Get().tweens().ValueTo(owner, from, to, std::move(args), std::move(onUpdate));
}

void Stop(const GameObject& object) { Engine::Get().tweens().Stop(object); }

void StopByName(const GameObject& object, const std::string& name) {
  Engine::Get().tweens().StopByName(object, name);
}

void StopValueTweens(const GameObject& object) { Engine::Get().tweens().StopValueTweens(object); }

bool IsTweening(const GameObject& object) { return Engine::Get().tweens().IsTweening(object); }

}  // namespace engine::Tween
