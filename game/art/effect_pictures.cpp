/*
 * Paints the small particle pictures that the effects scatter and tint. Each one is a formula
 * giving the colour and opacity at a point, wrapped into a Painter of a square canvas. Soft shapes
 * come from exponentials and smooth steps of the distance to the centre, hard ones from signed
 * distances.
 */
#include "game/art/effect_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/paint.h"

namespace zindra::art {

namespace {


// The formula is moved into the closure, so the Painter owns it and can run after this call has
// returned. px, the size of a pixel, goes along for formulas that need crisp edges.
Painter Paint(int size, std::function<Color(Vec2, float)> paint) {
  return {size, size, [size, paint = std::move(paint)] {
            Canvas canvas(size, size);
            float px = canvas.pixel();
            canvas.LayerSmooth([&](Vec2 p) { return paint(p, px); });
            return canvas.ToImage();
          }};
}

Color White(float alpha) { return WithAlpha(Color::White(), std::clamp(alpha, 0.0f, 1.0f)); }

}  // namespace

void AddEffectPictures(PictureSet& set) {
  set.Add(kSparkParticle, Paint(48, [](Vec2 p, float) {
            float r = p.Magnitude();
            // Each product is a ray, thin across and long along: at (0.5, 0) the vertical one is
            // nearly gone while the horizontal one still gives exp(-1.2), about 0.3.
            float cross = std::exp(-std::fabs(p.x) * 16) * std::exp(-std::fabs(p.y) * 2.4f) +
                          std::exp(-std::fabs(p.y) * 16) * std::exp(-std::fabs(p.x) * 2.4f);
            // The sum reaches 3 at the centre and relies on the clamp in White; the last factor
            // brings the rays to zero at radius 1.
            return White((cross + std::exp(-r * r * 10)) * SmoothStep(1.0f, 0.8f, r));
          }),
          0.3f);
  set.Add(kDotParticle, Paint(32, [](Vec2 p, float) {
            float r = p.Magnitude();
            return White(SmoothStep(1.0f, 0.35f, r));
          }),
          0.12f);
  set.Add(kGlowParticle, Paint(64, [](Vec2 p, float) {
            float r = p.Magnitude();
            return White(std::exp(-r * r * 4) * SmoothStep(1.0f, 0.8f, r));
          }),
          0.6f);
  set.Add(kRingParticle, Paint(128, [](Vec2 p, float px) {
            float r = p.Magnitude();
            // A bell curve round radius 0.82, down to about 0.37 at 0.07 to either side.
            float ring = std::exp(-std::pow((r - 0.82f) / 0.07f, 2.0f));
            float inner = SmoothStep(0.2f, 0.82f, r) * 0.25f * Fill(r - 0.82f, px);
            return White(ring + inner);
          }),
          1.0f);
  set.Add(kPuffParticle, Paint(96, [](Vec2 p, float) {
            float r = p.Magnitude();
            float billow = Noise(p * 2.6f + Vec2{3, 1}, 51) * 0.6f + Noise(p * 6.0f, 52) * 0.4f;
            // Noise added to the radius pushes the edge in and out, which makes the round puff
            // billow.
            float a = SmoothStep(0.95f, 0.25f, r + (billow - 0.5f) * 0.5f);
            Color c = Mix(Color::Hex(0xd8d2e0), Color::White(), SmoothStep(-0.6f, 0.6f, p.y - p.x * 0.4f));
            return WithAlpha(c, a * 0.85f);
          }),
          0.7f);
  set.Add(kShardParticle, Paint(40, [](Vec2 p, float px) {
            float d = SdTriangle(p, {0, 0.95f}, {-0.38f, -0.7f}, {0.32f, -0.8f});
            Color c = p.x < 0.02f * p.y ? Color::Hex(0xffffff) : Color::Hex(0xc8eefa);
            return WithAlpha(c, Fill(d, px) * 0.95f);
          }),
          0.16f);
  set.Add(kFlameParticle, Paint(48, [](Vec2 p, float) {
            float d = SdDrop(p * 1.05f);
            float core = SmoothStep(0.1f, -0.45f, d);
            return WithAlpha(Mix(Color::Hex(0xffe2b0), Color::White(), core), SmoothStep(0.15f, -0.25f, d));
          }),
          0.3f);
  set.Add(kStarParticle, Paint(40, [](Vec2 p, float px) { return White(Fill(SdStar(p, 0.95f, 0.42f, 5), px)); }),
          0.18f);
  set.Add(kPlateParticle, Paint(32, [](Vec2 p, float px) {
            float d = SdBox(Rotate(p, 20), {0.7f, 0.4f}, 0.1f);
            Color c = Mix(Color::Hex(0x9aa4b4), Color::White(), SmoothStep(-0.4f, 0.4f, p.y));
            return WithAlpha(c, Fill(d, px));
          }),
          0.14f);
  set.Add(kPetalParticle, Paint(32, [](Vec2 p, float px) {
            float d = SdEllipse(Rotate(p, 30), {0.45f, 0.9f});
            return WithAlpha(Mix(Color::Hex(0xe8e8e8), Color::White(), SmoothStep(-0.5f, 0.5f, p.x)), Fill(d, px));
          }),
          0.14f);
}

}  // namespace zindra::art
