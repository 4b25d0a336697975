/*
 * Paints the hearts and the bar that show a boss's health and adds them to a picture set. Each
 * painter works out the colour of a single point by laying shapes over one another, and
 * AddBossHudPictures wraps it in a lambda that fixes the stage or the aspect. The names it
 * registers under are the ones used to look the pictures up later.
 */
#include "game/art/boss_hud_pictures.h"

#include <cmath>
#include <functional>

#include "game/art/paint.h"

namespace zindra::art {

namespace {

// Red while the boss is unhurt, then ember, flame and violet; cracks show from stage 3.
Color HeartAt(Vec2 p, float px, int stage) {
  // Indexed by stage - 1, so the stage must be from 1 to 4.
  static const uint32_t faces[] = {0xe8364a, 0xff8a2a, 0xd8242a, 0x9a3aff};
  // Scaling the point up makes the heart smaller; dividing the result by the same 1.15 keeps it a
  // distance in the units of p, which the edge smoothing needs.
  auto heart = [](Vec2 q) { return SdHeart(q * 1.15f) / 1.15f; };
  Color c = WithAlpha(Color::Hex(0x2a0f1a), Fill(heart(p) - 0.09f, px) * 0.85f);
  c = Over(c, Raised(p, px, heart, Color::Hex(faces[stage - 1]), 0.14f));
  if (stage >= 3) {
    float crack = SdSegment(p, {-0.12f, 0.45f}, {0.05f, 0.1f});
    crack = std::min(crack, SdSegment(p, {0.05f, 0.1f}, {-0.08f, -0.2f}));
    if (stage == 4) crack = std::min(crack, SdSegment(p, {0.05f, 0.1f}, {0.35f, 0.0f}));
    // Multiplying by the heart's own coverage cuts the cracks off at its outline.
    c = Over(c, WithAlpha(Color::Hex(0x2a0a12), Fill(crack - 0.03f, px) * Fill(heart(p), px)));
  }
  c = Over(c, WithAlpha(Color::White(), Fill(SdEllipse(p - Vec2{-0.32f, 0.38f}, {0.13f, 0.08f}), px) * 0.7f));
  return c;
}

Color BarFrameAt(Vec2 p, float px, float aspect) {
  Color c = WithAlpha(Color::Hex(0x12080e), Fill(SdBox(p, {aspect - 0.02f, 0.9f}, 0.85f), px) * 0.8f);
  // The absolute distance turns the box into an outline: a band reaching 0.06 to either side of
  // its edge.
  return Over(c, WithAlpha(Color::Hex(0xffd98a), Fill(std::fabs(SdBox(p, {aspect - 0.12f, 0.78f}, 0.72f)) - 0.06f, px)));
}

// Gold at the top fading to ember below, with a soft sheen.
Color BarFillAt(Vec2 p, float px, float aspect) {
  float body = SdBox(p, {aspect - 0.02f, 0.9f}, 0.85f);
  Color face = Mix(Color::Hex(0xff5a2a), Color::Hex(0xffd34a), SmoothStep(-0.9f, 0.9f, p.y));
  face = Mix(face, Color::White(), SmoothStep(0.35f, 0.75f, p.y) * 0.35f);
  return WithAlpha(face, Fill(body, px));
}

}  // namespace

std::string BossHeartPicture(int stage) { return "boss/heart" + std::to_string(stage); }

void AddBossHudPictures(PictureSet& set) {
  for (int stage = 1; stage <= kBossStages; ++stage)
    set.Add(BossHeartPicture(stage), PaintSmooth(80, 80, [stage](Vec2 p, float px) { return HeartAt(p, px, stage); }), 0.42f);
  // Must match the pixel size passed below: 256 by 40 gives 6.4, the half-width of the picture
  // when its half-height is 1.
  const float frameAspect = 256.0f / 40.0f;
  set.Add(kBossBarFramePicture,
          PaintSmooth(256, 40, [frameAspect](Vec2 p, float px) { return BarFrameAt(p, px, frameAspect); }), kBossBarWidth);
  const float fillAspect = 240.0f / 26.0f;
  set.Add(kBossBarFillPicture,
          PaintSmooth(240, 26, [fillAspect](Vec2 p, float px) { return BarFillAt(p, px, fillAspect); }), kBossBarFillWidth);
}

}  // namespace zindra::art
