#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/render_device.h"
#include "engine/render/renderer_component.h"
#include "engine/render/sprite.h"

namespace zindra {

// One kind of particle an effect throws out: a burst at the start, then a steady stream.
struct ParticleEmitter {
  engine::Sprite sprite;
  int burst = 12;
  // Particles per second after the burst, for `streamSeconds` (negative: for ever).
  float rate = 0;
  float streamSeconds = 0;
  float speedMin = 0.5f, speedMax = 2.0f;
  // Launch direction (degrees, 0 along +x) and the whole spread around it.
  float direction = 90, spread = 360;
  float lifeMin = 0.4f, lifeMax = 0.8f;
  // Multiplies the sprite's size over a particle's life.
  float sizeStart = 1, sizeEnd = 0;
  engine::Color colourStart = engine::Color::White();
  engine::Color colourEnd{1, 1, 1, 0};
  // Units per second squared, downward; negative rises (smoke).
  float gravity = 0;
  // Share of the speed lost per second.
  float drag = 0;
  float spinMin = 0, spinMax = 0;  // degrees per second
  // Particles start anywhere within this distance of the centre.
  float spawnRadius = 0;
  engine::BlendMode blend = engine::BlendMode::Additive;
};

// A particle effect drawn straight from the atlas: sparks, shards, puffs, flashes. Its
// particles live in the object's space, so an effect that follows a ball carries them
// along, unless `worldSpace` leaves them where they were born (a trail). It removes its own object `lifetime` seconds after it starts (0 keeps it, for
// effects whose owner removes them, such as the smoke over a hole). Its random numbers
// are its own, so effects never change the game's random sequence.
class ParticleEffect : public engine::RendererComponent {
 public:
  std::vector<ParticleEmitter> emitters;
  float lifetime = 1.5f;
  bool worldSpace = false;

  int liveParticles() const { return static_cast<int>(particles_.size()); }

  void Start() override;
  void Update() override;
  void Submit(engine::SpriteBatcher& batcher) override;

 private:
  struct Particle {
    engine::Vec2 position, velocity;
    float age = 0, life = 1, rotation = 0, spin = 0;
    size_t emitter = 0;
  };
  void Emit(size_t emitter);

  static inline uint64_t lastSeed_ = 0;
  engine::RandomGenerator random_{++lastSeed_};
  std::vector<Particle> particles_;
  std::vector<float> owed_;
  float age_ = 0;
};

}  // namespace zindra
