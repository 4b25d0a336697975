/*
 * Paints the map's stones, glows and icons in code and serves them as sprites from one shared
 * atlas. The atlas is laid out from the picture sizes alone, so sprites can be handed out while
 * the texture is still blank. PaintIfNeeded then has a worker paint the whole sheet and, once that
 * is ready, copies it into the same texture, which the sprites already point to. It has to be
 * called repeatedly until painted() is true, since it does not wait for the worker.
 */
#include "game/map/map_art.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_atlas.h"
#include "engine/ui/ui_shapes.h"
#include "game/art/paint.h"
#include "game/scene_flow/scene_paint_job.h"

namespace zindra::MapArt {

namespace {

// The painting kit, and Color, Vec2 and Vec3 with it.
using namespace art;

// --- Level stones -------------------------------------------------------------------------

constexpr Vec2 kStoneRadii{0.84f, 0.74f};

// Signed distance to the stone's edge, negative inside. The noise is shifted by 0.5 so that it
// pushes the edge both in and out, which makes the outline uneven.
float StoneShape(Vec2 p) { return art::SdEllipse(p, kStoneRadii) + 0.03f * (Noise(p * 3.5f, 11) - 0.5f); }

struct StoneColours {
  Color top, side, moss, inlay;
};

// Paints from back to front: shadow, flank, top face, then the padlock if asked for. A later layer
// covers the earlier ones, so the order matters.
engine::Image PaintStone(const StoneColours& colours, bool padlock) {
  Canvas c(256, 256);
  const float px = c.pixel();
  // A soft shadow on the ground, falling down and to the right.
  c.Layer([&](Vec2 p) {
    float d = art::SdEllipse(p - Vec2{0.05f, -0.17f}, {0.9f, 0.72f});
    // Full strength, 0.55, up to 0.25 inside the ellipse, fading to nothing 0.14 outside it.
    return Color(0.08f, 0.04f, 0.15f, 0.55f * (1 - SmoothStep(-0.25f, 0.14f, d)));
  });
  // The stone's flank, seen below its top face.
  c.LayerSmooth([&](Vec2 p) {
    // The flank is the same shape moved down by 0.1; the top face hides the rest, so just a strip
    // shows below.
    Vec2 q = p - Vec2{0, -0.1f};
    float d = StoneShape(q);
    if (d > px) return Color::Clear();
    // Brighter to the left: full at x = -0.4 and beyond, down to 0.75 at x = 0.6.
    float shade = 0.75f + 0.25f * SmoothStep(-0.6f, 0.4f, -q.x);
    return WithAlpha(Shade(colours.side, shade * (0.92f + 0.12f * Noise(q * 14.0f, 5))), Fill(d, px));
  });
  c.LayerSmooth([&](Vec2 p) {
    float d = StoneShape(p);
    if (d > px) return Color::Clear();
    Vec2 n{p.x / kStoneRadii.x, p.y / kStoneRadii.y};
    // Distance scaled by the radii: 1 on the plain ellipse, so bands at a fixed r run parallel to
    // the oval rim.
    float r = n.Magnitude();
    // A low dome: flat in the middle, rounding off toward the edge.
    float bulge = SmoothStep(0.55f, 1.02f, r);
    Vec3 normal = Vec3{n.x * bulge * 0.9f, n.y * bulge * 0.9f, 1.0f}.Normalized();
    Color col = art::LitColour(colours.top, normal, 0.55f);
    col = Shade(col, 0.9f + 0.18f * Noise(p * 17.0f, 3));
    // A little moss in the lower left, outside the carved ring.
    float moss = Noise(p * 6.0f + Vec2{3, 1}, 7) * SmoothStep(-0.7f, -1.1f, p.x + p.y) * SmoothStep(0.7f, 0.85f, r);
    col = Mix(col, colours.moss, SmoothStep(0.25f, 0.4f, moss) * 0.7f);
    // A carved ring around the number, inlaid on open stones.
    float ring = std::fabs(r - 0.8f);
    // Full inlay from r = 0.765 to 0.835, gone 0.06 away from 0.8. The paler line at 0.86 lies
    // just outside it.
    float groove = 1 - SmoothStep(0.035f, 0.06f, ring);
    col = Mix(col, colours.inlay, groove * 0.9f);
    col = Mix(col, Shade(colours.top, 1.15f), (1 - SmoothStep(0.0f, 0.03f, std::fabs(r - 0.86f))) * 0.35f);
    // Evening light along the upper-left rim.
    float rim = SmoothStep(-0.14f, 0.0f, d) * std::max(0.0f, (-p.x + p.y) * 0.7f);
    col = Mix(col, Hex(0xfff0d0), rim * 0.6f);
    return WithAlpha(col, Fill(d, px));
  });
  if (padlock) {
    c.LayerSmooth([&](Vec2 p) {
      Vec2 q = p - Vec2{0.0f, -0.58f};
      float shackle = art::SdArc(q - Vec2{0, 0.1f}, 0.13f, 0, 180) - 0.045f;
      float body = art::SdBox(q - Vec2{0, -0.07f}, {0.2f, 0.15f}, 0.05f);
      // The smaller of two distances joins the shapes; taking off 0.035 grows the result into a
      // dark border round the lock.
      float outline = std::min(shackle, body) - 0.035f;
      Color col = Hex(0x2a2438);
      float a = Fill(outline, px);
      // The body is tested first, so it covers the ends of the shackle where the two overlap.
      if (body < px) {
        float lit = SmoothStep(-0.2f, 0.2f, -q.x + q.y + 0.1f);
        col = Mix(col, Mix(Hex(0xb08a3c), Hex(0xf3d38a), lit), Fill(body, px));
        float hole = std::min(art::SdCircle(q - Vec2{0, -0.05f}, 0.045f),
                              art::SdBox(q - Vec2{0, -0.11f}, {0.018f, 0.05f}));
        col = Mix(col, Hex(0x2a2438), Fill(hole, px));
      } else if (shackle < px) {
        col = Mix(col, Hex(0xcfd3de), Fill(shackle, px));
      }
      return WithAlpha(col, a);
    });
  }
  return c.ToImage();
}

// --- The glow of the current level -----------------------------------------------------------

engine::Image PaintHalo() {
  Canvas c(240, 240);
  c.Layer([](Vec2 p) {
    float r = p.Magnitude();
    float ring = std::exp(-std::pow((r - 0.66f) / 0.14f, 2.0f));
    float inner = 0.4f * std::exp(-std::pow(r / 0.62f, 2.0f));
    float a = (0.95f * ring + inner) * (1 - SmoothStep(0.86f, 1.0f, r));
    return WithAlpha(Mix(Hex(0xfff1b8), Hex(0xffb648), SmoothStep(0.3f, 0.9f, r)), a);
  });
  return c.ToImage();
}

engine::Image PaintSparkle() {
  Canvas c(96, 96);
  const float px = c.pixel();
  c.LayerSmooth([px](Vec2 p) {
    float d = art::SdStar(p, 0.95f, 0.18f, 4);
    float glow = 0.55f * std::exp(-p.SqrMagnitude() / 0.1f);
    // The stronger of star and glow wins, rather than their sum, so the star stays crisp and alpha
    // stays within 1.
    float a = std::max(Fill(d, px), glow);
    return WithAlpha(Mix(Hex(0xffffff), Hex(0xffd36e), SmoothStep(0.0f, 0.7f, p.Magnitude())), a);
  });
  return c.ToImage();
}

// --- Button icons ----------------------------------------------------------------------------

engine::Image PaintRuby() {
  Canvas c(128, 128);
  const float px = c.pixel();
  const std::vector<Vec2> outline = {{-0.56f, 0.42f}, {0.56f, 0.42f}, {0.9f, 0.08f}, {0.0f, -0.86f}, {-0.9f, 0.08f}};
  c.LayerSmooth([&](Vec2 p) {
    float d = engine::UiShapes::Polygon(p, outline);
    if (d > 0.08f + px) return Color::Clear();
    Color col;
    // Above y = 0.08 lies the crown, below it the pavilion; each is split into three facets near x
    // = -0.3 and 0.3.
    if (p.y > 0.08f) {
      col = std::fabs(p.x) < 0.3f ? Hex(0xff8a9a) : (p.x < 0 ? Hex(0xf2566d) : Hex(0xd03650));
    } else {
      // Slants the facet lines: the shift grows from 0 at the crown to about 0.09 at the lower
      // tip.
      float toLeft = p.x + (0.08f - p.y) * 0.1f;
      col = toLeft < -0.3f ? Hex(0xe8405a) : (toLeft < 0.3f ? Hex(0xc42a45) : Hex(0x93203a));
    }
    float spark = std::exp(-(p - Vec2{-0.3f, 0.26f}).SqrMagnitude() / 0.006f);
    col = Mix(col, Color::White(), spark * 0.9f);
    // Darkens a rim 0.07 wide just inside the outline.
    col = Mix(col, Hex(0x5c1226), 1 - Fill(d + 0.07f, px));
    return WithAlpha(col, Fill(d - 0.01f, px));
  });
  return c.ToImage();
}

engine::Image PaintEnvelope() {
  Canvas c(128, 128);
  const float px = c.pixel();
  c.LayerSmooth([&](Vec2 p) {
    float body = art::SdBox(p, {0.82f, 0.56f}, 0.1f);
    if (body > px) return Color::Clear();
    Color col = Mix(Hex(0xfff7e6), Hex(0xf0d9b5), SmoothStep(0.5f, -0.5f, p.y));
    // Two strokes from the upper corners meet at (0, -0.08) as the flap's edge. The seal is
    // painted after them and covers the join.
    float flap = std::min(art::SdSegment(p, {-0.74f, 0.48f}, {0, -0.08f}), art::SdSegment(p, {0.74f, 0.48f}, {0, -0.08f}));
    col = Mix(col, Hex(0xa7714f), Fill(flap - 0.04f, px));
    float seal = art::SdCircle(p - Vec2{0, -0.1f}, 0.15f);
    col = Mix(col, Hex(0xe0485e), Fill(seal, px));
    col = Mix(col, Hex(0x6b3a2a), 1 - Fill(body + 0.07f, px));
    return WithAlpha(col, Fill(body, px));
  });
  return c.ToImage();
}

engine::Image PaintMoreGames() {
  Canvas c(128, 128);
  const float px = c.pixel();
  const Color colours[4] = {Hex(0x3d8bfd), Hex(0x3fbf6a), Hex(0xa35ddb), Hex(0xf5c542)};
  for (int i = 0; i < 4; ++i) {
    // Odd i goes right and i below 2 goes to the top, so 2 is the lower left tile. Tiles reach
    // 0.33 from their centres, leaving 0.2 between them.
    Vec2 centre{i % 2 ? 0.43f : -0.43f, i < 2 ? 0.43f : -0.43f};
    c.LayerSmooth([&, centre, i](Vec2 p) {
      return art::Raised(p - centre, px, [](Vec2 q) { return art::SdBox(q, {0.33f, 0.33f}, 0.12f); }, colours[i], 0.1f);
    });
  }
  return c.ToImage();
}

engine::Image PaintPlus() {
  Canvas c(80, 80);
  const float px = c.pixel();
  c.LayerSmooth([px](Vec2 p) {
    float bar = std::min(art::SdBox(p, {0.72f, 0.2f}, 0.16f), art::SdBox(p, {0.2f, 0.72f}, 0.16f));
    return WithAlpha(Color::White(), Fill(bar, px));
  });
  return c.ToImage();
}

const StoneColours kOpenStone{Hex(0xe6d0a8), Hex(0x9a7654), Hex(0x6f9a52), Hex(0xd9a441)};
const StoneColours kLockedStone{Hex(0x7f869c), Hex(0x434860), Hex(0x4d6a66), Hex(0x5d6379)};

// The texel size must match the Canvas in `paint`, because the atlas reserves the place before
// anything is painted. Dividing it by texelsPerPixel gives the drawn size: 256 at 2 is 128 units.
struct Picture {
  const char* name;
  int texelWidth, texelHeight;
  float texelsPerPixel;
  std::function<engine::Image()> paint;
};

const std::vector<Picture>& Pictures() {
  static const std::vector<Picture> pictures = {
      {"stone", 256, 256, 2, [] { return PaintStone(kOpenStone, false); }},
      {"stone_locked", 256, 256, 2, [] { return PaintStone(kLockedStone, true); }},
      {"halo", 240, 240, 1, PaintHalo},
      {"sparkle", 96, 96, 2, PaintSparkle},
      {"ruby", 128, 128, 2, PaintRuby},
      {"envelope", 128, 128, 2, PaintEnvelope},
      {"more_games", 128, 128, 2, PaintMoreGames},
      {"plus", 80, 80, 2, PaintPlus},
  };
  return pictures;
}

// `job` is kept between calls so that one sheet is started, not one per call; `painted` turns true
// after the copy into the texture.
struct Library {
  engine::TextureAtlas atlas;
  std::map<std::string, engine::UiSprite> sprites;
  std::shared_ptr<PaintJob> job;
  bool painted = false;
};

Library Build() {
  engine::AtlasBuilder builder;
  // Blank images of the right size stand in here, so building the layout does not wait for the
  // painting.
  for (const Picture& picture : Pictures()) builder.Add(picture.name, engine::Image(picture.texelWidth, picture.texelHeight));
  std::string error;
  std::optional<engine::TextureAtlas> atlas = builder.Build(&error, 1024);
  if (!atlas) {
    // Fixed pictures of known sizes: not fitting is a programming error.
    engine::Log::Error("map art does not fit its atlas: " + error);
    std::abort();
  }
  Library library{std::move(*atlas), {}, nullptr, false};
  for (const Picture& picture : Pictures()) {
    engine::UiSprite s;
    s.sprite.texture = library.atlas.texture();
    s.sprite.uv = *library.atlas.Uv(picture.name);
    s.sprite.size = {static_cast<float>(picture.texelWidth), static_cast<float>(picture.texelHeight)};
    s.pixelsPerUnit = picture.texelsPerPixel;
    library.sprites[picture.name] = std::move(s);
  }
  return library;
}

// Built on first use and kept for the rest of the run, so references to its sprites stay valid.
Library& Get() {
  static Library library = Build();
  return library;
}

// A name that is not in Pictures() makes at() throw.
const engine::UiSprite& Named(const char* name) { return Get().sprites.at(name); }

// The whole sheet at once on a worker, with every picture at its place.
std::shared_ptr<PaintJob> StartSheet(const Library& library) {
  // Places and size are copied for the worker, which then does not touch the library while the
  // main side uses it.
  const std::map<std::string, engine::Rect> places = library.atlas.pixelRects();
  const engine::Vec2 size{static_cast<float>(library.atlas.texture()->width()),
                          static_cast<float>(library.atlas.texture()->height())};
  return PaintJob::Start("map art", [places, size] {
    engine::Image sheet(static_cast<int>(size.x), static_cast<int>(size.y));
    for (const Picture& picture : Pictures()) {
      const engine::Rect& at = places.at(picture.name);
      sheet.Blit(picture.paint(), static_cast<int>(at.x), static_cast<int>(at.y));
    }
    return sheet;
  });
}

}  // namespace

const engine::UiSprite& Stone() { return Named("stone"); }
const engine::UiSprite& StoneLocked() { return Named("stone_locked"); }
const engine::UiSprite& Halo() { return Named("halo"); }
const engine::UiSprite& Sparkle() { return Named("sparkle"); }
const engine::UiSprite& Ruby() { return Named("ruby"); }
const engine::UiSprite& Envelope() { return Named("envelope"); }
const engine::UiSprite& MoreGames() { return Named("more_games"); }
const engine::UiSprite& Plus() { return Named("plus"); }

bool painted() { return Get().painted; }

// Starts a sheet of its own and lets go of the handle. The library's job and `painted` do not
// change, so PaintIfNeeded is still needed to fill the texture.
void KeepPainted() { StartSheet(Get()); }

void PaintIfNeeded() {
  Library& library = Get();
  // Nothing starts before there is a renderer, and nothing is repeated once the texture is filled.
  if (library.painted || !engine::Renderer::current()) return;
  if (!library.job) library.job = StartSheet(library);
  if (const engine::Image* sheet = library.job->image()) {
    library.atlas.texture()->SetPixels(*sheet);
    library.painted = true;
  }
}

// Paints one picture at once on the calling thread, apart from the atlas; an unknown name gives an
// empty image.
engine::Image Paint(const char* name) {
  for (const Picture& picture : Pictures())
    if (std::string(picture.name) == name) return picture.paint();
  return {};
}

}  // namespace zindra::MapArt
