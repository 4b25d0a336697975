/*
 * Simulates and draws short-lived particles. Start throws the bursts, Update adds streamed
 * particles before it moves and expires them all, and Submit only reads the result. The emitters
 * must be in place before Start, which sizes owed_ to match them, and must keep their order, since
 * particles refer to them by index.
 */
#include "game/art/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/render/affine2d.h"
#include "engine/render/sprite_batcher.h"
#include "engine/time/time.h"

namespace zindra {

void ParticleEffect::Start() {
  owed_.assign(emitters.size(), 0.0f);
  for (size_t i = 0; i < emitters.size(); ++i)
    for (int n = 0; n < emitters[i].burst; ++n) Emit(i);
}

void ParticleEffect::Emit(size_t index) {
  const ParticleEmitter& e = emitters[index];
  Particle p;
  p.emitter = index;
  float angle = (e.direction + random_.Range(-0.5f, 0.5f) * e.spread) * engine::Mathf::Deg2Rad;
  float speed = random_.Range(e.speedMin, e.speedMax);
  p.velocity = engine::Vec2{std::cos(angle), std::sin(angle)} * speed;
  if (e.spawnRadius > 0) {
    // The square root spreads particles evenly over the disc's area; a plain random radius would
    // crowd them at the centre.
    float a = random_.Range(0.0f, 2 * engine::Mathf::PI), r = std::sqrt(random_.Value()) * e.spawnRadius;
    p.position = engine::Vec2{std::cos(a), std::sin(a)} * r;
  }
  if (worldSpace) p.position += transform().position().xy();
  // The floor keeps the division by life in Submit away from zero.
  p.life = std::max(0.01f, random_.Range(e.lifeMin, e.lifeMax));
  p.rotation = random_.Range(0.0f, 360.0f);
  p.spin = random_.Range(e.spinMin, e.spinMax);
  particles_.push_back(p);
}

void ParticleEffect::Update() {
  const float dt = engine::Time::deltaTime;
  age_ += dt;
  for (size_t i = 0; i < emitters.size(); ++i) {
    const ParticleEmitter& e = emitters[i];
    bool streaming = e.rate > 0 && (e.streamSeconds < 0 || age_ <= e.streamSeconds);
    if (!streaming) continue;
    // Carries the fraction of a particle between frames: 30 per second at a dt of 0.02 adds 0.6,
    // so the second frame reaches 1.2, emits one and keeps 0.2.
    owed_[i] += e.rate * dt;
    for (; owed_[i] >= 1; owed_[i] -= 1) Emit(i);
  }
  for (Particle& p : particles_) {
    const ParticleEmitter& e = emitters[p.emitter];
    p.age += dt;
    // Without the max a long frame would reverse the motion: drag 5 at a dt of 0.3 gives 1 - 1.5 =
    // -0.5.
    p.velocity = p.velocity * std::max(0.0f, 1 - e.drag * dt) + engine::Vec2{0, -e.gravity * dt};
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (lifetime > 0 && age_ >= lifetime) engine::Destroy(gameObject());
}

void ParticleEffect::Submit(engine::SpriteBatcher& batcher) {
  const engine::Transform& t = transform();
  // World-space positions already include the object's position from birth, so adding it here
  // would count it twice.
  const engine::Vec3 origin = worldSpace ? engine::Vec3{} : t.position();
  const engine::Vec3 scale = worldSpace ? engine::Vec3{1, 1, 1} : t.lossyScale();
  const engine::SortKey key = sortKey();
  for (const Particle& p : particles_) {
    const ParticleEmitter& e = emitters[p.emitter];
    if (!e.sprite) continue;
    float u = std::clamp(p.age / p.life, 0.0f, 1.0f);
    float size = e.sizeStart + (e.sizeEnd - e.sizeStart) * u;
    engine::Vec2 at{origin.x + p.position.x * scale.x, origin.y + p.position.y * scale.y};
    engine::Affine2D place = engine::Affine2D::TRS(at, p.rotation, {size * scale.x, size * scale.y});
    engine::DrawOptions options;
    options.blend = e.blend;
    batcher.DrawSprite(e.sprite, place, engine::Color::Lerp(e.colourStart, e.colourEnd, u), key, options);
  }
}

}  // namespace zindra
