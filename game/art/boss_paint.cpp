/*
 * Supplies the shared pieces of the boss pictures. Dome, Eye and Grin each give the colour of one
 * point with its coverage in alpha, so a caller can lay them over what it has painted so far.
 * PaintBoss turns a finished point painter into a square picture of the common boss size.
 */
#include "game/art/boss_paint.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zindra::art {

Color Dome(Vec2 p, float px, const std::function<float(Vec2)>& sdf, Vec2 centre, float radius, Color base,
           float shadow) {
  float cover = Fill(sdf(p), px);
  if (cover <= 0) return Color::Clear();
  Vec2 q = (p - centre) / radius;
  // Keeps the square root real for points of the shape beyond the radius; they are shaded like the
  // rim, with z about 0.14 before normalizing.
  float r2 = std::min(q.SqrMagnitude(), 0.98f);
  Vec3 n{q.x, q.y, std::sqrt(1 - r2)};
  Color c = LitColour(base, n.Normalized(), shadow);
  c = Mix(c, Color::White(), Specular(n.Normalized(), 40) * 0.35f);
  return WithAlpha(c, cover);
}

// The eye is worked out in units of its own size, hence px / size for the edges. In a pair, a
// slant of side * 0.4 lowers both lids toward the nose, and side * -0.5 toward the outer corners.
Color Eye(Vec2 p, float px, Vec2 at, float size, Color iris, float lidSlant, Color lid) {
  Vec2 q = (p - at) / size;
  float white = SdEllipse(q, {0.9f, 1.0f});
  if (white > 0.1f) return Color::Clear();
  Color c = WithAlpha(Color::Hex(0xfffdf6), Fill(white, px / size));
  c = Over(c, WithAlpha(iris, Fill(SdCircle(q - Vec2{0.05f, -0.12f}, 0.58f), px / size) * c.a));
  c = Over(c, WithAlpha(Color::Hex(0x180f1e), Fill(SdCircle(q - Vec2{0.07f, -0.15f}, 0.3f), px / size) * c.a));
  c = Over(c, WithAlpha(Color::White(), Fill(SdCircle(q - Vec2{-0.18f, 0.12f}, 0.16f), px / size) * c.a));
  // The upper lid, tilted for a sly look.
  float lidLine = q.y - (0.45f + q.x * lidSlant);
  c = Over(c, WithAlpha(lid, Fill(-lidLine, px / size) * Fill(white, px / size)));
  return c;
}

Color Grin(Vec2 p, float px, Vec2 at, float width, Color colour) {
  float arc = SdArc(p - at - Vec2{0, width * 0.6f}, width, 215, 325) - width * 0.12f;
  Color c = WithAlpha(colour, Fill(arc, px));
  // One little fang.
  float fang = SdTriangle(p, at + Vec2{width * 0.25f, -width * 0.02f}, at + Vec2{width * 0.45f, 0.0f},
                          at + Vec2{width * 0.34f, -width * 0.22f});
  return Over(c, WithAlpha(Color::White(), Fill(fang, px)));
}

Painter PaintBoss(std::function<Color(Vec2, float)> paint) {
  return PaintSharp(kBossPixels, kBossPixels, std::move(paint));
}

}  // namespace zindra::art
