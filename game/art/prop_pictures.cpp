/*
 * Paints the board's props, item badges, gems, projectiles and banner in code and adds them to a
 * picture set. A painter turns a canvas point p, with y upward, into a colour, and px sets how
 * soft its crisp edges are. Shapes are signed distances, negative inside, so min joins them, max
 * intersects them, and max with a negated shape cuts that shape out. Layers are stacked from back
 * to front with Over. AddPropPictures pairs each painter with its canvas size and picture name.
 */
#include "game/art/prop_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/art/ball_palette.h"
#include "game/art/ball_pictures.h"
#include "game/art/paint.h"

namespace zindra::art {

namespace {

using Sdf = std::function<float(Vec2)>;

float SdShield(Vec2 p) {
  // A heater shield: square shoulders with rounded corners over two arcs meeting in a
  // point at the bottom.
  Vec2 q{std::fabs(p.x), p.y};
  // Folding x to its absolute value lets one arc serve both sides. The arc reaches 1.344 - 0.564 =
  // 0.78 sideways, the box's half width, and crosses x = 0 at about y = -0.92, the box's bottom,
  // so the two outlines meet without a step.
  float ogive = SdCircle(q - Vec2{-0.564f, 0.3f}, 1.344f);
  float body = SdBox(p - Vec2{0, -0.05f}, {0.78f, 0.87f}, 0.22f);
  return std::max(ogive, body);
}


Color ShieldAt(Vec2 p, float px, const BallColour& colour, bool broken) {
  Color c = Color::Clear();
  Color rim = broken ? Color::Hex(0x7d6a55) : Color::Hex(0xc99a4e);
  c = Over(c, Raised(p, px, SdShield, rim, 0.08f));
  // Scaling the point up by 1.22 shrinks the shape, and dividing the result by 1.22 turns it back
  // into a canvas distance; without that, edge and bevel widths would be off. The mark below does
  // the same with 2.2.
  auto inner = [](Vec2 q) { return SdShield(q * 1.22f) / 1.22f; };
  Color face = broken ? Mix(colour.base, Color::Hex(0x6a6a72), 0.55f) : colour.base;
  c = Over(c, Raised(p, px, inner, face, 0.16f));
  auto mark = [&](Vec2 q) { return SdBallSymbol(colour.symbol, q * 2.2f - Vec2{0, 0.3f}) / 2.2f; };
  c = Over(c, Raised(p, px, mark, broken ? Mix(colour.symbolFace, Color::Hex(0x8a8a90), 0.5f) : colour.symbolFace,
                       0.05f));
  if (broken) {
    // A jagged crack from the top edge and a chip out of the shoulder.
    Vec2 a{0.15f, 0.85f}, b{-0.05f, 0.35f}, d{0.2f, -0.1f}, e{-0.1f, -0.55f};
    float crack = std::min({SdSegment(p, a, b), SdSegment(p, b, d), SdSegment(p, d, e)});
    // Multiplying by the alpha painted so far keeps the crack on the shield.
    c = Over(c, WithAlpha(Color::Hex(0x1a1420), Fill(crack - 0.03f, px) * c.a));
    float chip = SdCircle(p - Vec2{-0.78f, 0.72f}, 0.2f);
    // The chip lowers the alpha instead of painting over it, and comes last so that it removes
    // rim, face and crack alike.
    c.a *= 1 - Fill(chip, px);
  }
  return c;
}

// Item badges: a gold ring around a coloured disc, with a white icon.
Color Badge(Vec2 p, float px, Color disc, const Sdf& icon) {
  Color c = Color::Clear();
  SphereHit hit = HitSphere(p, {}, 0.92f, px);
  if (hit.coverage <= 0) return c;
  Color gold = LitColour(Color::Hex(0xe8b84a), hit.normal, 0.6f);
  c = WithAlpha(gold, hit.coverage);
  SphereHit in = HitSphere(p, {}, 0.74f, px);
  if (in.coverage > 0) c = Over(c, WithAlpha(LitColour(disc, in.normal, 0.7f), in.coverage));
  c = Over(c, Raised(p, px, icon, Color::Hex(0xfffaf0), 0.06f));
  // A fixed softness of 0.06 in place of px keeps the gloss blurred at any canvas size, and the
  // coverage factor stops it spilling past the badge.
  float gloss = Fill(SdEllipse(Rotate(p - Vec2{-0.34f, 0.42f}, -42), {0.26f, 0.1f}), 0.06f) * 0.5f;
  return Over(c, WithAlpha(Color::White(), gloss * hit.coverage));
}

float SdBombIcon(Vec2 p) {
  float body = SdCircle(p - Vec2{-0.05f, -0.08f}, 0.36f);
  float cap = SdBox(p - Vec2{0.18f, 0.28f}, {0.08f, 0.07f}, 0.02f);
  // The arc runs from the top of its circle round to 200 degrees, which lies inside the cap, so
  // the fuse joins the bomb.
  float fuse = SdArc(p - Vec2{0.36f, 0.34f}, 0.15f, 90, 200) - 0.04f;
  return std::min({body, cap, fuse});
}

Sdf IconShape(ItemIcon icon) {
  switch (icon) {
    case ItemIcon::Backward:
      return [](Vec2 p) {
        return std::min(SdTriangle(p, {-0.5f, 0}, {0, 0.3f}, {0, -0.3f}),
                        SdTriangle(p, {0, 0}, {0.46f, 0.3f}, {0.46f, -0.3f}));
      };
    case ItemIcon::Bomb: return SdBombIcon;
    case ItemIcon::MultiColor: return [](Vec2 p) { return SdCircle(p, 0.42f); };
    case ItemIcon::Pause:
      return [](Vec2 p) {
        return std::min(SdBox(p - Vec2{-0.17f, 0}, {0.1f, 0.34f}, 0.04f), SdBox(p - Vec2{0.17f, 0}, {0.1f, 0.34f}, 0.04f));
      };
    case ItemIcon::Color:
      return [](Vec2 p) { return std::max(SdDrop(p * 2.1f) / 2.1f, -(SdArc(p + Vec2{0, 0.1f}, 0.12f, -60, 200) - 0.035f)); };
    case ItemIcon::RainBomb:
      return [](Vec2 p) {
        float d = 1e9f;
        // Three bombs, each shrunk 2.3 times about its own centre, step down from upper left to
        // lower right.
        for (Vec2 at : {Vec2{-0.28f, 0.24f}, Vec2{0.02f, -0.02f}, Vec2{0.3f, -0.28f}})
          d = std::min(d, SdBombIcon((p - at) * 2.3f) / 2.3f);
        return d;
      };
    case ItemIcon::Coin:
      return [](Vec2 p) {
        float gem = std::max(SdBox(p - Vec2{0, 0.14f}, {0.4f, 0.12f}), -p.y - 10.0f);
        return std::min(gem, SdTriangle(p, {-0.4f, 0.02f}, {0.4f, 0.02f}, {0, -0.46f}));
      };
  }
  return [](Vec2 p) { return SdCircle(p, 0.4f); };
}

Color ItemDisc(ItemIcon icon) {
  switch (icon) {
    case ItemIcon::Backward: return Color::Hex(0x2a9d8f);
    case ItemIcon::Bomb: return Color::Hex(0xe07a2a);
    case ItemIcon::MultiColor: return Color::Hex(0x6d5bd0);
    case ItemIcon::Pause: return Color::Hex(0x3a86c8);
    case ItemIcon::Color: return Color::Hex(0xd04a8a);
    case ItemIcon::RainBomb: return Color::Hex(0xc0392b);
    case ItemIcon::Coin: return Color::Hex(0x7a2a58);
  }
  return Color::Hex(0x555555);
}

Color ItemAt(Vec2 p, float px, ItemIcon icon) {
  Color c = Badge(p, px, ItemDisc(icon), IconShape(icon));
  if (icon == ItemIcon::MultiColor) {
    // The five colours as a wheel inside the white disc.
    float r = p.Magnitude();
    if (r < 0.36f) {
      float a = std::atan2(p.y, p.x) / (2 * engine::Mathf::PI) + 0.5f;
      // A point on the positive x axis has a = 0.5, and 0.5 * 5 = 2.5 picks slice 2. On the
      // negative x axis a can reach 1, which would pick slice 5, hence the clamp.
      int slice = std::clamp(static_cast<int>(a * 5), 0, 4);
      c = Over(c, WithAlpha(BallColours()[slice].base, Fill(r - 0.36f, px)));
    }
  }
  return c;
}

// A ruby cut as a brilliant, seen from above: a table and eight facets.
Color GemAt(Vec2 p, float px, Color base) {
  float outline = SdStar(p, 0.9f, 0.83f, 8, 22.5f);
  float cover = Fill(outline, px);
  if (cover <= 0) return Color::Clear();
  float table = SdStar(p, 0.48f, 0.44f, 8, 22.5f);
  float angle = std::atan2(p.y, p.x);
  // Cuts the turn into 45 degree sectors. On the positive x axis (0 + pi) / (pi / 4) gives facet
  // 4, and cos(4 * 0.9 + 2.2) then gives a shade near 0.95. The cosine varies the brightness from
  // facet to facet without a table.
  int facet = static_cast<int>(std::floor((angle + engine::Mathf::PI) / (engine::Mathf::PI / 4)));
  float shade = 0.55f + 0.45f * std::cos(facet * 0.9f + 2.2f);
  Color c = table < 0 ? Mix(base, Color::White(), 0.25f) : Mix(Shade(base, 0.45f), Mix(base, Color::White(), 0.3f), shade);
  float edge = std::min(std::fabs(table), 1.0f);
  // The limits run high to low, so the result is 1 on the table's outline and 0 from 0.02 away,
  // which draws a thin pale line.
  c = Mix(c, Color::Hex(0xffe8f0), SmoothStep(0.02f, 0.0f, edge) * 0.7f);
  float glint = Fill(SdStar(p - Vec2{-0.2f, 0.22f}, 0.22f, 0.05f, 4), px);
  return Over(WithAlpha(c, cover), WithAlpha(Color::White(), glint));
}

Color StarGemAt(Vec2 p, float px) {
  auto star = [](Vec2 q) { return SdStar(q, 0.92f, 0.46f, 5); };
  Color c = Raised(p, px, star, Color::Hex(0xffc83a), 0.3f);
  float inner = SdStar(p, 0.45f, 0.22f, 5);
  c = Over(c, WithAlpha(Color::Hex(0xfff3b8), Fill(inner, px) * 0.8f * c.a));
  return c;
}

Color GlowShot(Vec2 p, Color core, Color halo, float squash) {
  Vec2 q{p.x, p.y * squash};
  float r = q.Magnitude();
  // At r = 1 the glow is still about 0.04, which would show as a square border. The second factor
  // fades it to nothing between 0.85 and 1 on either axis.
  float a = std::exp(-r * r * 3.2f) * SmoothStep(1.0f, 0.85f, std::max(std::fabs(p.x), std::fabs(p.y)));
  Color c = Mix(halo, core, std::exp(-r * r * 14));
  return WithAlpha(c, std::min(1.0f, a * 1.3f));
}

Color BoltAt(Vec2 p, Color core, Color halo) {
  // A comet: a bright head at the top and a tail streaming down. The canvas is twice as
  // tall as wide.
  p.y *= 0.5f;
  float head = (p - Vec2{0, 0.45f}).Magnitude();
  // The tail narrows from 0.35 at the head towards zero at y = -1; the floor of 0.05 avoids a
  // division by zero there.
  float tail = std::fabs(p.x) / std::max(0.05f, 0.35f * (p.y + 1.0f) / 1.45f);
  float a = std::exp(-head * head * 10) + (p.y < 0.45f ? std::exp(-tail * tail * 2) * SmoothStep(-1.0f, 0.4f, p.y) : 0);
  Color c = Mix(halo, core, std::exp(-head * head * 30));
  // Head and tail add up to nearly 2 where they overlap, so the sum is clamped before it becomes
  // an alpha.
  return WithAlpha(c, std::clamp(a, 0.0f, 1.0f) * SmoothStep(1.0f, 0.9f, std::fabs(p.x)));
}

Color ThornSeedAt(Vec2 p, float px) {
  float body = SdEllipse(p, {0.42f, 0.6f});
  // The star reaches past the ellipse painted next, so its points stick out as thorns.
  Color c = Raised(p, px, [](Vec2 q) { return SdStar(q, 0.88f, 0.45f, 9); }, Color::Hex(0x5f7a2a), 0.15f);
  c = Over(c, Raised(p, px, [](Vec2 q) { return SdEllipse(q, {0.42f, 0.6f}); }, Color::Hex(0x8d5a2c), 0.25f));
  c = Over(c, WithAlpha(Color::Hex(0xffe6a8), Fill(SdEllipse(p - Vec2{-0.12f, 0.2f}, {0.08f, 0.14f}), px) *
                                                    0.7f * Fill(body, px)));
  return c;
}

Color IceShardAt(Vec2 p, float px) {
  p.y *= 0.5f;
  auto shard = [](Vec2 q) { return SdTriangle(q, {0, 0.95f}, {-0.34f, -0.8f}, {0.34f, -0.8f}); };
  float d = shard(p);
  float cover = Fill(d, px);
  Color c = p.x < 0 ? Color::Hex(0xe8fbff) : Color::Hex(0x8fd3ee);
  c = Mix(c, Color::White(), SmoothStep(0.03f, 0.0f, std::fabs(p.x)) * 0.8f);
  Color glow = WithAlpha(Color::Hex(0xbfefff), std::exp(-p.SqrMagnitude() * 3) * 0.5f);
  return Over(glow, WithAlpha(c, cover * 0.95f));
}

Color SliderAt(Vec2 p, float px, float aspect) {
  // p.x runs over -aspect..aspect across the rail.
  Color c = Color::Clear();
  // Wooden sleepers every half unit of the canvas under two bronze rails.
  float sleeper = std::fabs(std::fmod(p.x + 100.0f, 0.5f) - 0.25f);
  float inside = std::fabs(p.x) - aspect + 0.05f;
  // Passing the folded distance as x repeats one box along the rail: at p.x = 0.3 it is 0.05,
  // within the half width of 0.07, and at 0.1 it is 0.15, outside. Adding 100, a multiple of the
  // spacing, keeps fmod's argument positive, so the left half repeats like the right.
  c = Over(c, Raised(Vec2{sleeper, p.y}, px,
                       [&](Vec2 q) { return std::max(SdBox(q, {0.07f, 0.8f}, 0.03f), inside); },
                       Color::Hex(0x6b4426), 0.05f));
  for (float y : {-0.42f, 0.42f}) {
    float rail = std::max(std::fabs(p.y - y) - 0.14f, std::fabs(p.x) - aspect + 0.02f);
    float across = std::clamp((p.y - y) / 0.14f, -1.0f, 1.0f);
    Color bronze = Mix(Color::Hex(0xfff0c0), Color::Hex(0x7a4a1a), (across + 1) * 0.5f);
    c = Over(c, WithAlpha(bronze, Fill(rail, px)));
  }
  return c;
}

Color RingSegmentAt(Vec2 p, float px) {
  // A quarter of a glowing vine-and-bronze ring, centred on the canvas centre, from
  // 5 to 85 degrees, so four copies turned by 90 degrees close the circle.
  float d = SdArc(p, 0.82f, 8, 82) - 0.07f;
  // By d = 0.2 the glow has dropped to about 0.001, so stopping here leaves no visible edge.
  if (d > 0.2f) return Color::Clear();
  Color glow = WithAlpha(Color::Hex(0x9ff2d8), std::exp(-std::pow(std::max(0.0f, d) / 0.08f, 2.0f)) * 0.6f);
  float across = std::clamp(((p.Magnitude() - 0.82f) / 0.07f), -1.0f, 1.0f);
  Color bronze = Mix(Color::Hex(0xfff2c8), Color::Hex(0x6a4a1a), (across + 1) * 0.5f);
  return Over(glow, WithAlpha(bronze, Fill(d, px)));
}

Color BannerAt(Vec2 p, float px, float aspect) {
  float ribbon = SdBox(p, {aspect - 0.35f, 0.55f}, 0.12f);
  // The swallow-tailed back of the ribbon, then its raised front panel.
  Color c = Raised(p, px, [&](Vec2 q) {
    // The two end triangles are joined, negated and so cut out of the back strip, which leaves the
    // swallow tails.
    return std::max(SdBox(q, {aspect - 0.05f, 0.42f}, 0.05f),
                    -std::min(SdTriangle(q, {-aspect, 0.45f}, {-aspect + 0.4f, 0}, {-aspect, -0.45f}),
                              SdTriangle(q, {aspect, 0.45f}, {aspect - 0.4f, 0}, {aspect, -0.45f})));
  }, Color::Hex(0x7a2a3a), 0.1f);
  c = Over(c, Raised(p, px, [&](Vec2 q) { return SdBox(q, {aspect - 0.35f, 0.55f}, 0.12f); }, Color::Hex(0xb8324a), 0.12f));
  float stitch = std::fabs(SdBox(p, {aspect - 0.47f, 0.43f}, 0.06f));
  float dash = std::sin(p.x * 40) > 0 ? 1.0f : 0.0f;
  // The absolute distance to a smaller box traces its outline, and dash blanks it wherever the
  // sine is not positive, giving stitches about 0.08 long.
  c = Over(c, WithAlpha(Color::Hex(0xffd98a), Fill(stitch - 0.012f, px) * dash * Fill(ribbon, px)));
  return c;
}

Color FuseAt(Vec2 p, float px) {
  Color c = Color::Clear();
  float cord = SdArc(p - Vec2{0.45f, -0.3f}, 0.5f, 95, 180) - 0.09f;
  float braid = 0.5f + 0.5f * std::sin((p.x + p.y) * 40);
  c = Over(c, WithAlpha(Mix(Color::Hex(0x5a3b22), Color::Hex(0xb08050), braid * 0.6f), Fill(cord, px)));
  float cap = SdBox(p - Vec2{-0.05f, -0.62f}, {0.3f, 0.22f}, 0.07f);
  Color metal = Mix(Color::Hex(0x6a4a20), Color::Hex(0xf0cc88), SmoothStep(-0.2f, 0.2f, p.y + 0.62f - p.x * 0.3f));
  return Over(c, WithAlpha(metal, Fill(cap, px)));
}

}  // namespace

// The index is not checked here, so it must be a valid ball colour. Registering and looking up
// through the same function keeps the keys equal.
std::string ShieldPicture(int colour) { return "prop/shield/" + std::string(BallColours()[colour].name); }
std::string BrokenShieldPicture(int colour) { return "prop/shield_broken/" + std::string(BallColours()[colour].name); }

std::string ItemPicture(ItemIcon icon) {
  // Indexed by the enum's value, so the order must match ItemIcon. A new icon needs an entry here,
  // a shape, a disc colour and a higher kItemIconCount.
  static const char* names[] = {"Backward", "Bomb", "MultiColor", "Pause", "Color", "RainBomb", "Coin"};
  return std::string("item/") + names[static_cast<int>(icon)];
}

void AddPropPictures(PictureSet& set) {
  for (int i = 0; i < kNormalColourCount; ++i) {
    const BallColour& colour = BallColours()[i];
    set.Add(ShieldPicture(i), PaintSmooth(128, [&colour](Vec2 p, float px) { return ShieldAt(p, px, colour, false); }), 0.66f);
    set.Add(BrokenShieldPicture(i), PaintSmooth(128, [&colour](Vec2 p, float px) { return ShieldAt(p, px, colour, true); }),
            0.66f);
  }
  for (int i = 0; i < kItemIconCount; ++i) {
    auto icon = static_cast<ItemIcon>(i);
    set.Add(ItemPicture(icon), PaintSmooth(112, [icon](Vec2 p, float px) { return ItemAt(p, px, icon); }), 0.62f);
  }
  set.Add(kGemPicture, PaintSmooth(96, [](Vec2 p, float px) { return GemAt(p, px, Color::Hex(0xe0245e)); }), 0.46f);
  set.Add(kStarGemPicture, PaintSmooth(96, StarGemAt), 0.5f);
  set.Add(kFireballPicture, PaintSmooth(64, [](Vec2 p, float) {
            return GlowShot(p, Color::Hex(0xfff4c0), Color::Hex(0xff6a1a), 1.0f);
          }),
          0.5f);
  // The canvas must stay twice as tall as wide, because BoltAt halves y to suit that.
  set.Add(kFireBoltPicture, PaintSmooth(48, 96, [](Vec2 p, float) {
            return BoltAt(p, Color::Hex(0xfff2c0), Color::Hex(0xff5a1a));
          }),
          0.34f);
  set.Add(kBlueBoltPicture, PaintSmooth(48, 96, [](Vec2 p, float) {
            return BoltAt(p, Color::Hex(0xeefcff), Color::Hex(0x3a8cff));
          }),
          0.34f);
  set.Add(kThornSeedPicture, PaintSmooth(64, ThornSeedAt), 0.36f);
  set.Add(kIceShardPicture, PaintSmooth(48, 96, IceShardAt), 0.26f);
  set.Add(kEmberPicture, PaintSmooth(64, [](Vec2 p, float) {
            return GlowShot(p, Color::Hex(0xf6e6ff), Color::Hex(0x9a4aff), 1.0f);
          }),
          0.46f);
  // Must equal the canvas's width over its height, 768 / 64, because the painter places the rail's
  // ends by it. The banner's 3.2 is 384 / 120 in the same way.
  const float sliderAspect = 12;
  set.Add(kSliderPicture, PaintSmooth(768, 64, [sliderAspect](Vec2 p, float px) { return SliderAt(p, px, sliderAspect); }),
          7.2f);
  set.Add(kRingSegmentPicture, PaintSmooth(192, RingSegmentAt), 2.8f);
  const float bannerAspect = 3.2f;
  set.Add(kBannerPicture, PaintSmooth(384, 120, [bannerAspect](Vec2 p, float px) { return BannerAt(p, px, bannerAspect); }),
          4.0f);
  set.Add(kFusePicture, PaintSmooth(64, FuseAt), 0.26f);
}

}  // namespace zindra::art
