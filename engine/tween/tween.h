#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/catmull_rom.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween_args.h"

namespace engine {
class GameObject;
}

// Tweens of the running engine, for game code. The rules (channels, identical requests,
// pausing, object lifetime, timing) are described on TweenSystem in tween_system.h.
//   Tween::MoveTo(ball, slot, {.speed = 6, .easeType = EaseType::linear});
//   Tween::ValueTo(label, 0, score, {.time = 0.5f}, [&](float v) { text.Set(int(v)); });
// Defaults: ease-out sine over 1 second, no delay, once.
namespace engine::Tween {

// To a point, at `args.speed` units per second or over `args.time`; world space unless
// args.isLocal.
void MoveTo(GameObject& object, Vec3 target, TweenArgs args = {});
// Along a Catmull-Rom curve from where the object stands through every point, at an even
// speed along the curve; eased progress is progress along its length.
void MoveAlongPath(GameObject& object, std::vector<Vec3> points, TweenArgs args = {});
// Local scale to `scale`.
void ScaleTo(GameObject& object, Vec3 scale, TweenArgs args = {});
// A value from `from` to `to`, handed to onUpdate every frame the tween runs (the last
// call gets `to` exactly, for a once-tween). The owner's life and activity govern it.
void ValueTo(GameObject& owner, float from, float to, TweenArgs args, std::function<void(float)> onUpdate);
void ValueTo(GameObject& owner, Vec3 from, Vec3 to, TweenArgs args, std::function<void(Vec3)> onUpdate);
void ValueTo(GameObject& owner, Color from, Color to, TweenArgs args, std::function<void(Color)> onUpdate);

// Stopping never calls onComplete.
void Stop(const GameObject& object);
void StopByName(const GameObject& object, const std::string& name);
void StopValueTweens(const GameObject& object);
bool IsTweening(const GameObject& object);

}  // namespace engine::Tween
