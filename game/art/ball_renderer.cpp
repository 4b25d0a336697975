/*
 * Draws a ball as flat sprites that together look like a rolling sphere. LateUpdate turns the
 * change in the ball's recorded roll angles into a call of RotateWorld, which turns the three
 * columns in roll_. Submit then carries each decal's rest direction through Turn, adds the
 * transform's z rotation and draws the symbol where it lands, between the body and the gloss.
 * ApplyBallLook swaps sprites and leaves the pose alone.
 */
#include "game/art/ball_renderer.h"

#include <cmath>

#include "engine/render/affine2d.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/game_object.h"
#include "game/art/paint.h"
#include "game/core/sphere.h"

namespace zindra {

namespace {

using engine::Vec3;

struct DecalRest {
  Vec3 centre;
  Vec3 up;
};

// Chosen so that whichever one rolls to the front arrives upright for a ball rolling
// straight up or down the screen.
constexpr std::array<DecalRest, 6> kDecals = {{
    {{0, 0, -1}, {0, 1, 0}},
    {{0, 0, 1}, {0, -1, 0}},
    {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}},
}};

// Rodrigues' rotation formula; the axis must have length 1, or the result is scaled as well as
// turned.
Vec3 RotateAbout(Vec3 v, Vec3 axis, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return v * c + Vec3::Cross(axis, v) * s + axis * (Vec3::Dot(axis, v) * (1 - c));
}

}  // namespace

Vec3 BallRenderer::Turn(Vec3 v) const { return roll_[0] * v.x + roll_[1] * v.y + roll_[2] * v.z; }

void BallRenderer::RotateWorld(Vec3 eulerDegrees) {
  float degrees = eulerDegrees.Magnitude();
  // A zero vector has no direction, so leaving here avoids dividing by zero below.
  if (degrees < 1e-6f) return;
  Vec3 axis = eulerDegrees / degrees;
  float radians = degrees * engine::Mathf::Deg2Rad;
  for (Vec3& column : roll_) column = RotateAbout(column, axis, radians);
  // Keep rounding from slowly skewing the surface over thousands of frames.
  roll_[0] = roll_[0].Normalized();
  // Column 0 is the reference: column 1 loses its part along it, and column 2 is rebuilt as their
  // cross product, so the three stay perpendicular and right-handed.
  roll_[1] = (roll_[1] - roll_[0] * Vec3::Dot(roll_[0], roll_[1])).Normalized();
  roll_[2] = Vec3::Cross(roll_[0], roll_[1]);
}

Vec3 BallRenderer::FrontDirection() const { return Turn(kDecals[0].centre); }

void BallRenderer::ResetRoll() { roll_ = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}; }

void BallRenderer::LateUpdate() {
  const Sphere* ball = GetComponent<Sphere>();
  if (!ball) return;
  // The record keeps wrapped angles; this frame's turn is the short way between readings.
  Vec3 now = ball->rollAngles;
  // The first reading only sets the base. From 350 to 10 degrees the turn is +20, not -340; z is 0
  // because Submit takes that turn from the transform.
  if (lastRoll_)
    RotateWorld({engine::Mathf::DeltaAngle(lastRoll_->x, now.x), engine::Mathf::DeltaAngle(lastRoll_->y, now.y), 0});
  lastRoll_ = now;
}

void BallRenderer::Submit(engine::SpriteBatcher& batcher) {
  if (!sprite) return;
  const engine::Transform& t = transform();
  Vec3 position = t.position();
  Vec3 scale = t.lossyScale();
  engine::SortKey key = sortKey();
  engine::DrawOptions options{flipX, flipY, blend, shader};
  engine::Affine2D upright = engine::Affine2D::TRS(position.xy(), 0, {scale.x, scale.y});
  batcher.DrawSprite(sprite, upright, color, key, options);

  if (symbol) {
    float spin = t.rotation() * engine::Mathf::Deg2Rad;
    float cs = std::cos(spin), sn = std::sin(spin);
    auto spinZ = [&](Vec3 v) { return Vec3{cs * v.x - sn * v.y, sn * v.x + cs * v.y, v.z}; };
    float s = (std::fabs(scale.x) + std::fabs(scale.y)) * 0.5f;
    for (const DecalRest& decal : kDecals) {
      Vec3 n = spinZ(Turn(decal.centre));
      // The viewer is toward -z, so this is 1 at the middle of the disc and 0 at its rim; the
      // symbol is skipped up to 0.18 and at full strength from 0.55.
      float facing = -n.z;
      float fade = art::SmoothStep(0.18f, 0.55f, facing);
      if (fade <= 0) continue;
      Vec3 up = spinZ(Turn(decal.up));
      Vec3 right = Vec3::Cross(n, up);
      // Dropping z from right and up foreshortens the symbol near the rim. At scale 1 and diameter
      // 0.52 its centre moves at most 0.26 from the ball's.
      engine::Affine2D place{right.x * s, up.x * s, right.y * s, up.y * s, position.x + n.x * diameter * 0.5f * s,
                             position.y + n.y * diameter * 0.5f * s};
      engine::Color tint = color;
      tint.a *= fade;
      batcher.DrawSprite(symbol, place, tint, key, options);
    }
  }
  if (gloss) batcher.DrawSprite(gloss, upright, {1, 1, 1, color.a}, key, options);
}

void ApplyBallLook(engine::GameObject& ball, const BallLook& look) {
  if (auto* renderer = ball.GetComponent<BallRenderer>()) {
    renderer->sprite = look.body;
    renderer->symbol = look.symbol;
  } else if (auto* plain = ball.GetComponent<engine::SpriteRenderer>()) {
    plain->sprite = look.body;
  }
}

}  // namespace zindra
