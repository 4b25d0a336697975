#pragma once

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/audio/sound.h"

// The ball's side effects on the scene: effect copies, sounds and looks. They all work
// without a template holder, sound player or look (as in chain tests), doing nothing then.

namespace zindra {

class Sphere;
class MonoUtils;

namespace sphere_fx {

// The running scene's template holder, or null.
const MonoUtils* Holder();

// One unit toward the viewer (the world forward axis points away from it).
inline constexpr engine::Vec3 kTowardViewer{0, 0, -1};
// Cover sprites sit this far in front of their ball.
inline constexpr float kCoverLift = 0.27f;

// How long an effect stays when its template does not remove itself sooner.
inline constexpr float kEffectLifetime = 3.0f;

// A copy of `what` at `position`, unrotated, under `parent` (world position kept), removed
// after `lifetime` seconds; 0 keeps it.
engine::GameObject* Spawn(const engine::Template& what, engine::Vec3 position, float lifetime = kEffectLifetime,
                          engine::Transform* parent = nullptr);
// One unit toward the viewer from the ball; with `follow`, it keeps that offset as the ball
// moves.
engine::GameObject* SpawnInFront(const engine::Template& what, const Sphere& ball, bool follow,
                                 float lifetime = kEffectLifetime);
void Play(Sound::Others sound);
// The ball takes look `index` of the holder's sphereMaterials (0-4 the colours, 5 concealed).
void ApplyLook(Sphere& ball, int index);

}  // namespace sphere_fx
}  // namespace zindra
