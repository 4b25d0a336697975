/*
 * Keeps many pictures in one texture and fills each in only when it is wanted. The constructor
 * fixes the places of all pictures, Open sizes the texture and starts watching it, and WillDraw
 * then finds the picture under a quad, takes it from the queue and uploads it. An index i means
 * the same picture in pictures_, rects_, filled_ and the queue, so their order must agree.
 */
#include "game/art/painted_atlas.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"

namespace zindra {

namespace {

// The side of the cells the atlas is cut into to find the picture under a quad quickly.
constexpr int kCellTexels = 64;

// The layout, or none (logged) when the pictures do not fit: they are fixed in code, so only
// adding far too many does that (a test catches it), and the game then runs without
// pictures rather than not at all.
engine::TextureAtlas LayOut(std::vector<art::Picture>& pictures) {
  engine::AtlasBuilder builder(PaintedAtlas::kPadding);
  for (const art::Picture& picture : pictures) builder.Reserve(picture.name, picture.width, picture.height);
  std::string error;
  std::optional<engine::AtlasLayout> layout = builder.Layout(&error);
  if (!layout) {
    engine::Log::Error("the pictures do not fit in one atlas: " + error);
    pictures.clear();
    layout.emplace();
  }
  // The 1 x 1 image only holds the place of the texture until Open gives it the layout's size.
  return engine::TextureAtlas(engine::Texture::FromImage(engine::Image(1, 1)), layout->width, layout->height,
                              std::move(layout->pixelRects));
}

}  // namespace

// pictures_ must be initialised before atlas_, since LayOut reads it and may empty it; the sizes
// below are taken afterwards for that reason.
PaintedAtlas::PaintedAtlas(std::vector<art::Picture> pictures, PictureQueue& queue)
    : pictures_(std::move(pictures)), queue_(queue), atlas_(LayOut(pictures_)) {
  filled_.assign(pictures_.size(), false);
  columns_ = (atlas_.width() + kCellTexels - 1) / kCellTexels;
  rows_ = (atlas_.height() + kCellTexels - 1) / kCellTexels;
  cells_.resize(static_cast<size_t>(columns_) * rows_);
  for (size_t i = 0; i < pictures_.size(); ++i) {
    index_[pictures_[i].name] = i;
    const engine::Rect r = *atlas_.PixelRect(pictures_[i].name);
    rects_.push_back(r);
    // The -1 keeps a picture that ends on a cell border out of the next cell: x 60 and width 4
    // stay in cell 0, while width 10 reaches cell 1.
    const int x0 = static_cast<int>(r.x) / kCellTexels, x1 = static_cast<int>(r.x + r.width - 1) / kCellTexels;
    const int y0 = static_cast<int>(r.y) / kCellTexels, y1 = static_cast<int>(r.y + r.height - 1) / kCellTexels;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) cells_[static_cast<size_t>(y) * columns_ + x].push_back(i);
  }
}

size_t PaintedAtlas::Find(const std::string& name) const {
  auto it = index_.find(name);
  return it == index_.end() ? PictureQueue::kNone : it->second;
}

void PaintedAtlas::Open() {
  // A second Clear would wipe uploaded pictures that filled_ still counts as present.
  if (open_) return;
  open_ = true;
  atlas_.texture()->Clear(atlas_.width(), atlas_.height());
  atlas_.texture()->Watch(this);
}

void PaintedAtlas::WillDraw(engine::Texture& texture, const engine::Rect& uv) {
  if (queue_.settled()) {
    for (size_t i = 0; i < filled_.size(); ++i)
      if (!filled_[i]) Fill(i, queue_.Take(i));
    // With all pictures in place there is nothing left to watch for.
    texture.Watch(nullptr);
    return;
  }
  const size_t i = PictureAt(uv);
  if (i == PictureQueue::kNone || filled_[i]) return;
  Fill(i, queue_.Take(i));
  // Also collects whatever else is ready, so later draws find it filled.
  for (size_t j = 0; j < filled_.size(); ++j)
    if (!filled_[j])
      if (std::optional<engine::Image> image = queue_.TakeIfMade(j)) Fill(j, *image);
}

size_t PaintedAtlas::PictureAt(const engine::Rect& uv) const {
  // The centre is used because a quad's edges may touch a neighbour.
  const float x = (uv.x + uv.width / 2) * atlas_.width(), y = (uv.y + uv.height / 2) * atlas_.height();
  // Written as a negation so that NaN is turned away too, before the casts.
  if (!(x >= 0 && y >= 0)) return PictureQueue::kNone;
  const int column = static_cast<int>(x) / kCellTexels, row = static_cast<int>(y) / kCellTexels;
  if (column >= columns_ || row >= rows_) return PictureQueue::kNone;
  for (size_t i : cells_[static_cast<size_t>(row) * columns_ + column]) {
    const engine::Rect& r = rects_[i];
    if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return i;
  }
  return PictureQueue::kNone;
}

engine::Image PaintedAtlas::Patch(const art::Picture& picture, const engine::Image& painted) {
  if (painted.width() != picture.width || painted.height() != picture.height) {
    engine::Log::Error("picture \"" + picture.name + "\" was painted at the wrong size");
    return {};
  }
  // The border around the picture is the one Fill steps back over when it places the patch.
  engine::Image patch(picture.width + 2 * kPadding, picture.height + 2 * kPadding);
  engine::PlacePicture(patch, painted, kPadding, kPadding, kPadding);
  return patch.Premultiplied();
}

void PaintedAtlas::Fill(size_t i, const engine::Image& patch) {
  // Set even for an empty patch, so a picture that failed is not asked for again at each draw.
  filled_[i] = true;
  if (patch.empty()) return;
  atlas_.texture()->UpdateRegionPremultiplied(patch, static_cast<int>(rects_[i].x) - kPadding,
                                              static_cast<int>(rects_[i].y) - kPadding);
}

}  // namespace zindra
