/*
 * Builds the game's particle effects out of a small kit. Functions such as Flash, Sparks and Smoke
 * return ready-set emitters, a template lists the ones it wants, and Effect puts them on the
 * object as a ParticleEffect. The builders ask GameArt for their sprites when they run, not when
 * they are registered. The Add functions at the end work on an object that exists already and
 * stream particles from it, for trails, fuses and gems.
 */
#include "game/art/effect_templates.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/templates.h"
#include "game/art/ball_palette.h"
#include "game/art/cover_pictures.h"
#include "game/art/effect_pictures.h"
#include "game/art/game_art.h"
#include "game/art/paint.h"
#include "game/art/particle_effect.h"
#include "game/art/prop_pictures.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_registry.h"
#include "game/art/template_names.h"

namespace zindra {

namespace {

using engine::BlendMode;
using engine::Color;
using engine::GameObject;
using engine::Templates;

engine::Sprite S(const char* picture) { return GameArt::Get().Sprite(picture); }

// Keeps the colour and drops only the opacity, so a particle fading towards it does not change hue
// on the way.
Color Clear(Color c) { return {c.r, c.g, c.b, 0}; }
Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Light(Color c) { return art::Mix(c, Color::White(), 0.6f); }

// Bursts pass the seconds the effect is meant to last, while the smoke hole and the trails pass 0
// together with a streamSeconds of -1. The component is returned so that a caller can set further
// fields, as the trails do with worldSpace.
ParticleEffect& Effect(GameObject& object, float lifetime, std::vector<ParticleEmitter> emitters,
                       int order = SortOrder::kEffect) {
  auto& fx = object.AddComponent<ParticleEffect>();
  fx.emitters = std::move(emitters);
  fx.lifetime = lifetime;
  fx.sortingOrder = order;
  return fx;
}

// The pieces effects are made of.
ParticleEmitter Flash(Color c, float size, float life = 0.22f) {
  // One glow that stays put: zero speed, and equal life limits so its duration is exact. It
  // shrinks to 0.3 of its size as it fades.
  return {.sprite = S(art::kGlowParticle), .burst = 1, .speedMin = 0, .speedMax = 0, .lifeMin = life,
          .lifeMax = life, .sizeStart = size, .sizeEnd = size * 0.3f, .colourStart = Alpha(c, 0.9f),
          .colourEnd = Clear(c)};
}
ParticleEmitter Ring(Color c, float from, float to, float life = 0.4f) {
  return {.sprite = S(art::kRingParticle), .burst = 1, .speedMin = 0, .speedMax = 0, .lifeMin = life,
          .lifeMax = life, .sizeStart = from, .sizeEnd = to, .colourStart = Alpha(c, 0.85f), .colourEnd = Clear(c)};
}
// Speeds spread from 0.6 to 1.3 times the given one, so the default 3.2 gives 1.92 to 4.16 and the
// sparks do not fly out as an even shell.
ParticleEmitter Sparks(Color c, int count, float speed = 3.2f) {
  return {.sprite = S(art::kSparkParticle), .burst = count, .speedMin = speed * 0.6f, .speedMax = speed * 1.3f,
          .lifeMin = 0.3f, .lifeMax = 0.6f, .sizeStart = 0.8f, .sizeEnd = 0.1f, .colourStart = Light(c),
          .colourEnd = Clear(c), .drag = 3, .spinMin = -200, .spinMax = 200};
}
// Alpha blending is set here, as for shards and plates, because added light could not show a
// colour darker than what is behind it.
ParticleEmitter Bits(Color c, int count) {
  return {.sprite = S(art::kDotParticle), .burst = count, .speedMin = 0.8f, .speedMax = 2.4f, .lifeMin = 0.5f,
          .lifeMax = 0.9f, .sizeStart = 1.4f, .sizeEnd = 0.3f, .colourStart = c, .colourEnd = Clear(c),
          .gravity = 2.5f, .drag = 1.5f, .blend = BlendMode::Alpha};
}
ParticleEmitter Stars(Color c, int count, float speed = 1.2f) {
  return {.sprite = S(art::kStarParticle), .burst = count, .speedMin = speed * 0.5f, .speedMax = speed * 1.3f,
          .lifeMin = 0.6f, .lifeMax = 0.9f, .sizeStart = 0.9f, .sizeEnd = 0, .colourStart = Light(c),
          .colourEnd = Clear(c), .drag = 1.5f, .spinMin = -180, .spinMax = 180};
}
ParticleEmitter Flames(int count, float speed = 2.6f) {
  return {.sprite = S(art::kFlameParticle), .burst = count, .speedMin = speed * 0.55f, .speedMax = speed * 1.4f,
          .lifeMin = 0.35f, .lifeMax = 0.7f, .sizeStart = 1.6f, .sizeEnd = 0.4f, .colourStart = Color::Hex(0xffd27a),
          .colourEnd = Color::Hex(0xff4a1a, 0), .drag = 2.5f, .spinMin = -90, .spinMax = 90};
}
// Gravity is negative, the opposite of the falling bits and shards, so the puffs rise while they
// grow from 0.6 to 1.6. Alpha blending lets dark smoke such as the bomb's darken the scene.
ParticleEmitter Smoke(Color c, int count) {
  return {.sprite = S(art::kPuffParticle), .burst = count, .speedMin = 0.3f, .speedMax = 1.0f, .lifeMin = 0.9f,
          .lifeMax = 1.4f, .sizeStart = 0.6f, .sizeEnd = 1.6f, .colourStart = Alpha(c, 0.65f), .colourEnd = Clear(c),
          .gravity = -0.6f, .drag = 1.2f, .spinMin = -40, .spinMax = 40, .blend = BlendMode::Alpha};
}
ParticleEmitter Shards(int count) {
  return {.sprite = S(art::kShardParticle), .burst = count, .speedMin = 1.2f, .speedMax = 2.8f, .lifeMin = 0.4f,
          .lifeMax = 0.8f, .sizeStart = 1.2f, .sizeEnd = 0.5f, .colourStart = Color::Hex(0xf0fcff),
          .colourEnd = Color::Hex(0xbfefff, 0), .gravity = 3, .drag = 1, .spinMin = -400, .spinMax = 400,
          .blend = BlendMode::Alpha};
}
ParticleEmitter Plates(int count) {
  return {.sprite = S(art::kPlateParticle), .burst = count, .speedMin = 1.0f, .speedMax = 2.4f, .lifeMin = 0.45f,
          .lifeMax = 0.8f, .sizeStart = 1.2f, .sizeEnd = 0.6f, .colourStart = Color::Hex(0xc8d0dc),
          .colourEnd = Color::Hex(0x8a94a4, 0), .gravity = 3.2f, .drag = 0.8f, .spinMin = -500, .spinMax = 500,
          .blend = BlendMode::Alpha};
}

std::vector<ParticleEmitter> Explosion(Color c) {
  return {Flash(Light(c), 1.3f), Ring(c, 0.25f, 0.85f), Sparks(c, 14), Bits(c, 12), Stars(c, 4)};
}

// Takes a plain function pointer, so only lambdas without captures fit; builders that need a value
// from a loop call RegisterGameTemplate themselves. make runs inside the builder, giving each
// object its own fresh emitters.
void Register(const std::string& name, float lifetime, std::vector<ParticleEmitter> (*make)()) {
  RegisterGameTemplate(name, [lifetime, make](GameObject& root) { Effect(root, lifetime, make()); });
}

}  // namespace

void RegisterEffectTemplates() {
  for (int i = 0; i < kNormalColourCount; ++i)
    RegisterGameTemplate(names::ColourExplosion(i), [i](GameObject& root) {
      // The index is captured by value and the palette is read on building, so BallColours needs
      // at least kNormalColourCount entries.
      Effect(root, 1.2f, Explosion(art::BallColours()[i].base));
    });
  Register(names::kSphereExplosion, 1.2f, [] { return Explosion(Color::Hex(0xffe7a8)); });
  Register(names::kBombExplosion, 1.8f, [] {
    return std::vector{Flash(Color::Hex(0xfff2c0), 3.0f, 0.3f), Ring(Color::Hex(0xffb347), 0.4f, 2.4f, 0.5f),
                       Flames(22), Smoke(Color::Hex(0x3a3040), 8), Sparks(Color::Hex(0xffc86a), 20, 4.5f)};
  });
  Register(names::kHiddenExplosion, 1.2f, [] {
    return std::vector{Smoke(Color::Hex(0xf4f8ff), 6), Shards(10), Stars(Color::Hex(0xdff6ff), 6)};
  });
  Register(names::kColorExplosion, 1.2f, [] {
    std::vector<ParticleEmitter> e{Ring(Color::White(), 0.2f, 0.8f), Sparks(Color::White(), 8)};
    for (const art::BallColour& colour : art::BallColours()) {
      // Five dots of each palette colour. Gravity drops from the 2.5 of Bits to 0.5, so the
      // colours hang in the air instead of raining down.
      ParticleEmitter dots = Bits(colour.base, 5);
      dots.gravity = 0.5f;
      e.push_back(dots);
    }
    return e;
  });
  Register(names::kLongSameExplosion, 1.6f, [] {
    ParticleEmitter gold = Stars(Color::Hex(0xffd24a), 16, 3.2f);
    gold.sizeStart = 1.2f;
    gold.spinMin = -300;
    gold.spinMax = 300;
    return std::vector{Flash(Color::Hex(0xfff6d0), 2.2f, 0.3f), Ring(Color::Hex(0xffe08a), 0.3f, 2.0f, 0.6f), gold,
                       Sparks(Color::White(), 20, 4.0f)};
  });
  // left is the number of layers that remain after the break, so it runs from 0 to 8: a cover of
  // nine layers leaves eight.
  for (int left = 0; left < art::kMaxCoverLayers; ++left) {
    // A cover breaking off for good throws more than one thinning by a layer.
    int pieces = left == 0 ? 14 : 8;
    RegisterGameTemplate(names::BreakIce(left), [pieces](GameObject& root) {
      Effect(root, 1.0f, {Shards(pieces), Smoke(Color::White(), 2), Sparks(Color::Hex(0xdff6ff), 4, 2.0f)});
    });
    RegisterGameTemplate(names::BreakProtect(left), [pieces](GameObject& root) {
      Effect(root, 1.0f, {Plates(pieces - 2), Sparks(Color::Hex(0xffc86a), 10, 3.5f)});
    });
  }
  RegisterGameTemplate(names::kSmokeHole, [](GameObject& root) {
    // Three puffs at once, so the hole is not bare at first, then six a second. With lives of 1.6
    // to 2.4 seconds, about 12 are in the air once it has settled.
    ParticleEmitter puffs{.sprite = S(art::kPuffParticle), .burst = 3, .rate = 6, .streamSeconds = -1,
                          .speedMin = 0.1f, .speedMax = 0.35f, .direction = 90, .spread = 80, .lifeMin = 1.6f,
                          .lifeMax = 2.4f, .sizeStart = 0.5f, .sizeEnd = 1.4f,
                          .colourStart = Color::Hex(0xc0407a, 0.55f), .colourEnd = Color::Hex(0x4a2060, 0),
                          .gravity = -0.25f, .spinMin = -30, .spinMax = 30, .spawnRadius = 0.2f,
                          .blend = BlendMode::Alpha};
    ParticleEmitter embers{.sprite = S(art::kDotParticle), .rate = 4, .streamSeconds = -1, .speedMin = 0.3f,
                           .speedMax = 0.7f, .direction = 90, .spread = 60, .lifeMin = 1.0f, .lifeMax = 1.6f,
                           .sizeStart = 0.8f, .sizeEnd = 0, .colourStart = Color::Hex(0xff7ab0),
                           .colourEnd = Color::Hex(0xa03aff, 0), .gravity = -0.4f, .spawnRadius = 0.25f};
    // The initialiser above does not name burst, so it would keep the default of ParticleEmitter;
    // zero makes the embers come only from the stream.
    embers.burst = 0;
    Effect(root, 0, {puffs, embers});
  });
  Register(names::kEffectShield, 1.0f, [] {
    return std::vector{Ring(Color::Hex(0xffe08a), 0.2f, 1.0f), Sparks(Color::Hex(0xffd24a), 12), Stars(Color::White(), 4)};
  });
  Register(names::kBoss2FireHit, 1.2f, [] {
    return std::vector{Flash(Color::Hex(0xffd27a), 1.4f), Flames(12, 2.0f), Smoke(Color::Hex(0x3a3040), 3)};
  });
  RegisterGameTemplate(names::kBoss2MissileHit, [](GameObject& root) {
    auto& orb = root.AddComponent<engine::SpriteRenderer>();
    orb.sprite = S(art::kEmberPicture);
    orb.color = Color::Hex(0xffe08a);
    orb.blend = BlendMode::Additive;
    orb.sortingOrder = SortOrder::kEffect;
    AddShotTrail(root, Color::Hex(0xffc84a));
  });
  Register(names::kBoss3FireHit, 1.0f, [] {
    return std::vector{Ring(Color::Hex(0xc08aff), 0.2f, 0.9f), Sparks(Color::Hex(0xc08aff), 12), Plates(4)};
  });
  Register(names::kHieuUngBoss, 1.2f, [] {
    return std::vector{Ring(Color::White(), 0.4f, 2.2f, 0.5f), Smoke(Color::Hex(0xe8e0f0), 6), Stars(Color::Hex(0xfff0c0), 8, 2.0f)};
  });
  Register(names::kTrungCannon, 1.0f, [] {
    return std::vector{Flash(Color::Hex(0xffc86a), 1.2f), Sparks(Color::Hex(0xff9a3a), 16, 3.8f), Smoke(Color::Hex(0x40384a), 4)};
  });
  Register(names::kEffectShoot, 0.5f, [] {
    ParticleEmitter sparks = Sparks(Color::Hex(0xfff0c0), 8, 3.0f);
    // Sparks leaves direction and spread alone; here they are set to a cone about 90 degrees, and
    // the lives are halved to suit an effect of half a second.
    sparks.direction = 90;
    sparks.spread = 60;
    sparks.lifeMin = 0.15f;
    sparks.lifeMax = 0.3f;
    return std::vector{Flash(Color::Hex(0xfff6d8), 0.8f, 0.12f), sparks};
  });
  Register(names::kCongBang, 1.0f, [] {
    return std::vector{Ring(Color::Hex(0x9fe8ff), 0.3f, 1.2f), Shards(10), Smoke(Color::Hex(0xeaf8ff), 4)};
  });
}

void AddFuseSparks(GameObject& spark) {
  ParticleEmitter e{.sprite = S(art::kSparkParticle), .burst = 0, .rate = 14, .streamSeconds = -1, .speedMin = 0.3f,
                    .speedMax = 0.9f, .direction = 70, .spread = 100, .lifeMin = 0.15f, .lifeMax = 0.35f,
                    .sizeStart = 0.4f, .sizeEnd = 0, .colourStart = Color::Hex(0xffe9a8),
                    .colourEnd = Color::Hex(0xff7a1a, 0), .gravity = 1.5f};
  // One above the order of things drawn over a ball, so the sparks are not hidden by them.
  Effect(spark, 0, {e}, SortOrder::kOverBall + 1);
}

void AddFallingTrail(GameObject& bomb) {
  ParticleEmitter e{.sprite = S(art::kFlameParticle), .burst = 0, .rate = 40, .streamSeconds = -1, .speedMin = 0,
                    .speedMax = 0.3f, .lifeMin = 0.2f, .lifeMax = 0.4f, .sizeStart = 0.9f, .sizeEnd = 0.2f,
                    .colourStart = Color::Hex(0xffd27a), .colourEnd = Color::Hex(0xff4a1a, 0)};
  // World space leaves each flame where it was born, so a falling bomb draws a trail behind it; in
  // the bomb's own space they would move along with it.
  Effect(bomb, 0, {e}, SortOrder::kUnderBall).worldSpace = true;
}

void AddTraceTrail(GameObject& trail) {
  ParticleEmitter stars{.sprite = S(art::kStarParticle), .burst = 0, .rate = 24, .streamSeconds = -1,
                        .speedMin = 0, .speedMax = 0.25f, .lifeMin = 0.5f, .lifeMax = 0.9f, .sizeStart = 0.8f,
                        .sizeEnd = 0, .colourStart = Color::Hex(0xfff2b0), .colourEnd = Color::Hex(0xffc94a, 0),
                        .spinMin = -120, .spinMax = 120, .spawnRadius = 0.08f};
  // Copied before the changes, so the dust shares the stars' speed, life, size and spawn radius,
  // and differs only in sprite, rate and start colour.
  ParticleEmitter dust = stars;
  dust.sprite = S(art::kDotParticle);
  dust.rate = 40;
  dust.colourStart = Color::Hex(0xffe7a0, 0.8f);
  Effect(trail, 0, {stars, dust}, SortOrder::kEffect - 1).worldSpace = true;
}

void AddGemSparkle(GameObject& gem) {
  ParticleEmitter e{.sprite = S(art::kStarParticle), .burst = 6, .rate = 6, .streamSeconds = -1, .speedMin = 0,
                    .speedMax = 0.2f, .lifeMin = 0.5f, .lifeMax = 0.9f, .sizeStart = 0.7f, .sizeEnd = 0,
                    .colourStart = Color::Hex(0xfff4d0), .colourEnd = Color::Hex(0xffc8e0, 0), .spinMin = -90,
                    .spinMax = 90, .spawnRadius = 0.25f};
  // Unlike the trails, this stream has a lifetime, 2.6 seconds, over which the first six stars are
  // followed by about 15 more.
  Effect(gem, 2.6f, {e}, SortOrder::kEffect + 1);
}

void AddShotTrail(GameObject& trail, Color colour) {
  // About 10 dots live at once, 35 a second for 0.3 seconds on average, which is enough to close
  // up into a line behind the shot.
  ParticleEmitter e{.sprite = S(art::kDotParticle), .burst = 0, .rate = 35, .streamSeconds = -1, .speedMin = 0,
                    .speedMax = 0.15f, .lifeMin = 0.2f, .lifeMax = 0.4f, .sizeStart = 1.2f, .sizeEnd = 0.2f,
                    .colourStart = Alpha(colour, 0.8f), .colourEnd = Clear(colour)};
  Effect(trail, 0, {e}, SortOrder::kProjectile - 1).worldSpace = true;
}

}  // namespace zindra
