/*
 * Paints three round pictures and builds each path from them: overlapping groove stamps, channel
 * stamps over these, and one hole at the last waypoint. AddTrackPictures registers the pictures
 * under the names Submit later looks up in the game's art. Submit keeps the sprites between calls
 * but reads the waypoints anew each time.
 */
#include "game/art/path_track.h"

#include <cmath>

#include "engine/render/sprite_batcher.h"
#include "engine/scene/scene.h"
#include "game/art/game_art.h"
#include "game/art/paint.h"
#include "game/art/sorting_orders.h"
#include "game/core/paths.h"

namespace zindra {

namespace {

// Stamps closer than a quarter of a ball keep the groove's edge smooth on tight bends.
constexpr float kStampSpacing = 0.13f;
// The channel is centred on the groove, so about (0.74 - 0.56) / 2 = 0.09 world units of stone
// show on each side.
constexpr float kGrooveWidth = 0.74f;
constexpr float kChannelWidth = 0.56f;
constexpr float kHoleSize = 1.25f;
constexpr int kStampPixels = 64;
constexpr int kHolePixels = 160;

using art::Color;
using art::kChannelPicture;
using art::kGroovePicture;
using art::kHolePicture;
using art::Vec2;

// A soft disc: the stone rim of the groove, darker toward its edge.
engine::Image PaintGroove() {
  art::Canvas canvas(kStampPixels, kStampPixels);
  canvas.LayerSmooth([](Vec2 p) {
    float r = std::sqrt(p.x * p.x + p.y * p.y);
    float cover = art::Fill(r - 0.96f, 0.06f);
    Color stone = art::Mix(Color::Hex(0x8a8270), Color::Hex(0x4a4438), art::SmoothStep(0.3f, 1.0f, r));
    return art::WithAlpha(stone, cover * 0.95f);
  });
  return canvas.ToImage();
}

// The channel the balls roll in: a darker inner edge, lit a little from the upper left.
engine::Image PaintChannel() {
  art::Canvas canvas(kStampPixels, kStampPixels);
  canvas.LayerSmooth([](Vec2 p) {
    float r = std::sqrt(p.x * p.x + p.y * p.y);
    float cover = art::Fill(r - 0.95f, 0.08f);
    Color floor = art::Mix(Color::Hex(0x3a3934), Color::Hex(0x2b2c2c), art::SmoothStep(0.7f, 1.0f, r));
    // Grows toward the upper left and fades out at r = 1: at (-0.5, 0.5) it is 0.3 * (1 - 0.707),
    // about 0.09. The max keeps the opposite side at zero.
    float lit = std::max(0.0f, -p.x * 0.3f + p.y * 0.3f) * (1 - r);
    return art::WithAlpha(art::Mix(floor, Color::Hex(0x6a6658), lit), cover);
  });
  return canvas.ToImage();
}

// The hole: a whirl darkening toward its centre inside a warm glowing rim.
engine::Image PaintHole() {
  art::Canvas canvas(kHolePixels, kHolePixels);
  canvas.LayerSmooth([](Vec2 p) {
    float r = std::sqrt(p.x * p.x + p.y * p.y);
    float angle = std::atan2(p.y, p.x);
    float glow = std::exp(-std::pow((r - 0.8f) / 0.12f, 2.0f));
    Color rim = art::WithAlpha(Color::Hex(0xffb65c), glow * art::Fill(r - 1.0f, 0.05f));
    // The glow peaks at 1 where r = 0.8 and covers the whirl there, so changing to the bare rim at
    // that radius leaves no visible seam.
    if (r > 0.8f) return rim;
    float swirl = 0.5f + 0.5f * std::sin(angle * 3 + r * 14);
    Color depth = art::Mix(Color::Hex(0x2a1f3d), Color::Hex(0x05040a), art::SmoothStep(0.0f, 0.75f, 0.8f - r) + 0.2f);
    Color whirl = art::Mix(depth, Color::Hex(0x4b3566), swirl * (r / 0.8f) * 0.5f);
    return art::Over(art::WithAlpha(whirl, 1), rim);
  });
  return canvas.ToImage();
}

void StampAlong(engine::SpriteBatcher& batcher, const engine::Sprite& stamp, const WaypointPath& path, float width,
                engine::SortKey key) {
  // Distance into the current segment at which the next stamp falls, so the spacing runs on across
  // a waypoint. A first segment 0.30 long gets stamps at 0, 0.13 and 0.26 and leaves 0.26 + 0.13 -
  // 0.30 = 0.09 for the next one.
  float carried = 0;
  for (int i = 0; i + 1 < path.Count(); ++i) {
    engine::Vec3 a = path[i], b = path[i + 1];
    float length = path.SegmentLength(i);
    for (float d = carried; d < length; d += kStampSpacing) {
      engine::Vec3 p = engine::Vec3::LerpUnclamped(a, b, length > 0 ? d / length : 0);
      engine::QuadParams quad;
      quad.position = {p.x, p.y};
      quad.size = {width, width};
      batcher.DrawQuad(*stamp.texture, stamp.uv, quad, engine::Color::White(), key);
      carried = d + kStampSpacing - length;
    }
    if (length <= carried) carried -= length;
  }
}

}  // namespace

void PathTrack::Submit(engine::SpriteBatcher& batcher) {
  Paths* paths = Paths::instance;
  if (!paths) return;
  if (!groove_) {
    const GameArt& art = GameArt::Get();
    groove_ = art.Sprite(kGroovePicture);
    channel_ = art.Sprite(kChannelPicture);
    hole_ = art.Sprite(kHolePicture);
  }
  if (!groove_ || !channel_ || !hole_) return;
  engine::SortKey key = sortKey();
  engine::SortKey channelKey = key;
  // Separate orders put the channels of all paths above all the grooves, so where two paths cross,
  // the groove of the later one does not cut through the channel of the earlier.
  channelKey.order += 1;
  engine::SortKey holeKey = key;
  holeKey.order += 2;
  for (const WaypointPath& path : paths->waypoints) {
    // A single point has no segment to stamp, and an empty path has no last waypoint for the hole.
    if (path.Count() < 2) continue;
    StampAlong(batcher, groove_, path, kGrooveWidth, key);
    StampAlong(batcher, channel_, path, kChannelWidth, channelKey);
    engine::Vec3 end = path[path.Count() - 1];
    engine::QuadParams mouth;
    mouth.position = {end.x, end.y};
    mouth.size = {kHoleSize, kHoleSize};
    batcher.DrawQuad(*hole_.texture, hole_.uv, mouth, engine::Color::White(), holeKey);
  }
}

namespace art {

// Each Painter must state the size its paint function gives the canvas, so both use the same
// constant.
void AddTrackPictures(PictureSet& set) {
  set.Add(kGroovePicture, Painter{kStampPixels, kStampPixels, PaintGroove}, Vec2{kGrooveWidth, kGrooveWidth});
  set.Add(kChannelPicture, Painter{kStampPixels, kStampPixels, PaintChannel}, Vec2{kChannelWidth, kChannelWidth});
  set.Add(kHolePicture, Painter{kHolePixels, kHolePixels, PaintHole}, Vec2{kHoleSize, kHoleSize});
}

}  // namespace art

PathTrack& AddPathTrack(engine::Scene& scene) {
  auto& track = scene.CreateObject("PathTrack").AddComponent<PathTrack>();
  // Submit adds up to 2 to the order, which still leaves the hole 8 below kRail.
  track.sortingOrder = SortOrder::kRail - 10;
  // Drawn once into the back layer with the backdrop under it, not stamped every frame.
  track.isStatic = true;
  return track;
}

}  // namespace zindra
