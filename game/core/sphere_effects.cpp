/*
 * Places effect copies in the scene, plays sounds and changes a ball's look. SpawnInFront builds
 * on Spawn, and ApplyLook takes its materials from Holder. Spawn and SpawnInFront may return null,
 * so callers have to check the result before using it.
 */
#include "game/core/sphere_effects.h"

#include "engine/engine.h"
#include "engine/scene/transform.h"
#include "game/art/ball_renderer.h"
#include "game/core/sphere.h"
#include "game/core/sphere_follow.h"
#include "game/level/mono_utils.h"

namespace zindra::sphere_fx {

const MonoUtils* Holder() { return MonoUtils::instance; }

engine::GameObject* Spawn(const engine::Template& what, engine::Vec3 position, float lifetime,
                          engine::Transform* parent) {
  if (!what || !engine::Engine::Exists()) return nullptr;
  engine::GameObject* copy = engine::Instantiate(what, position, 0, parent);
  if (copy && lifetime > 0) engine::Destroy(*copy, lifetime);
  return copy;
}

engine::GameObject* SpawnInFront(const engine::Template& what, const Sphere& ball, bool follow, float lifetime) {
  engine::GameObject* copy = Spawn(what, ball.transform().position() + kTowardViewer, lifetime);
  // Without follow the copy stays where the ball was when it spawned. The follower gets the same
  // offset as the spawn position, so its first LateUpdate causes no jump.
  if (copy && follow) {
    auto& follower = copy->AddComponent<SphereFollow>();
    follower.target = &ball.gameObject();
    follower.offset = kTowardViewer;
  }
  return copy;
}

void Play(Sound::Others sound) {
  if (Sound::instance) Sound::instance->Play(sound);
}

void ApplyLook(Sphere& ball, int index) {
  const MonoUtils* holder = Holder();
  if (!holder || index < 0 || static_cast<size_t>(index) >= holder->sphereMaterials.size()) return;
  ApplyBallLook(ball.gameObject(), holder->sphereMaterials[static_cast<size_t>(index)]);
}

}  // namespace zindra::sphere_fx
