/*
 * Draws a ball whose hinged lid opens over a digit. The renderer stores no opening state: a
 * skeleton clip drives a frame number between 0 and kOpenFrames, openness() scales it to 0..1, and
 * Submit derives the digit's fade and the lid's fold and shade from that. AddShellAnimations has
 * to register the clips on the object's skeleton before they can play.
 */
#include "game/art/shell_renderer.h"

#include <algorithm>

#include "engine/anim/skeleton_animation.h"
#include "engine/render/affine2d.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/game_object.h"

namespace zindra {

namespace {
// The hinge sits this far down the lid picture, as a fraction of its height.
constexpr float kHingeFraction = 0.04f;
constexpr float kOpenSeconds = 0.35f;

engine::SkeletonClip Swing(const char* name, int from, int to) {
  engine::SkeletonClip clip;
  clip.name = name;
  clip.duration = kOpenSeconds;
  for (int step = 0; step <= ShellRenderer::kOpenFrames; ++step) {
    float u = static_cast<float>(step) / ShellRenderer::kOpenFrames;
    // Multiplying before dividing keeps the integer steps exact: when closing, step 3 gives 10 +
    // (-10 * 3) / 10 = 7.
    clip.motion.frame.Add(u * kOpenSeconds, from + (to - from) * step / ShellRenderer::kOpenFrames);
  }
  return clip;
}
}  // namespace

float ShellRenderer::openness() const {
  const auto* skeleton = GetComponent<engine::SkeletonAnimation>();
  if (!skeleton) return 0;
  return std::clamp(static_cast<float>(skeleton->frame()) / kOpenFrames, 0.0f, 1.0f);
}

void ShellRenderer::Submit(engine::SpriteBatcher& batcher) {
  if (!sprite) return;
  const engine::Transform& t = transform();
  engine::Vec3 position = t.position();
  engine::Vec3 scale = t.lossyScale();
  engine::SortKey key = sortKey();
  engine::DrawOptions options{flipX, flipY, blend, shader};
  engine::Affine2D upright = engine::Affine2D::TRS(position.xy(), 0, {scale.x, scale.y});
  batcher.DrawSprite(sprite, upright, color, key, options);
  float open = openness();
  if (digit && open > 0.25f) {
    engine::Color tint = color;
    // Half visible at an openness of 0.5, full from 0.75 on.
    tint.a *= std::clamp((open - 0.25f) / 0.5f, 0.0f, 1.0f);
    batcher.DrawSprite(digit, upright, tint, key, options);
  }
  if (lid) {
    engine::Sprite hinged = lid;
    hinged.pivot = {0.5f, kHingeFraction};
    // Moves the lid down by as much as its pivot moved from the centre, 0.46 of its height, so a
    // closed lid is still centred on the ball.
    float hingeY = (kHingeFraction - 0.5f) * lid.size.y * scale.y;
    engine::Vec2 hinge{position.x, position.y + hingeY};
    // Seen from above, a lid swinging back shrinks toward its hinge and darkens.
    float fold = 1 - 0.88f * open;
    engine::Color tint{color.r * (1 - 0.25f * open), color.g * (1 - 0.25f * open), color.b * (1 - 0.25f * open),
                       color.a};
    // All the draws share one sort key, so the call order is what places the lid over the digit.
    batcher.DrawSprite(hinged, engine::Affine2D::TRS(hinge, 0, {scale.x, scale.y * fold}), tint, key, options);
  }
}

void AddShellAnimations(engine::SkeletonAnimation& skeleton) {
  skeleton.RegisterAnimation(Swing("open", 0, ShellRenderer::kOpenFrames));
  skeleton.RegisterAnimation(Swing("close", ShellRenderer::kOpenFrames, 0));
  engine::SkeletonClip idle;
  idle.name = "idle";
  idle.duration = 1;
  idle.motion.frame.Add(0, 0);
  skeleton.RegisterAnimation(idle);
}

}  // namespace zindra
