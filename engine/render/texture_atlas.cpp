/*
 * Packs named pictures into one texture, shelf by shelf, and turns their names back into texel
 * rectangles, texture coordinates and sprites. Layout runs Pack at one width after another and
 * keeps the placement with the smallest area; Build paints the pictures into that layout and wraps
 * the result in a TextureAtlas. Placements are indexed like entries_, not by the order of packing,
 * so entries_ must not change between the two.
 */
#include "engine/render/texture_atlas.h"

#include <algorithm>
#include <numeric>

#include "engine/core/log.h"

namespace engine {

void PlacePicture(Image& atlas, const Image& picture, int x, int y, int padding) {
  atlas.Blit(picture, x, y);
  // An empty picture has no edge to repeat, and the clamps below would get an upper bound under
  // their lower one. Entries made by Reserve come through here when Build is used.
  if (picture.empty()) return;
  const int w = picture.width(), h = picture.height();
  for (int row = y - padding; row < y + h + padding; ++row) {
    // The nearest row inside the picture: with y = 10, h = 4 and padding 2, rows 8 and 9 repeat
    // row 10, and rows 14 and 15 repeat row 13. Corners repeat the corner pixel.
    int srcRow = std::clamp(row, y, y + h - 1);
    for (int col = x - padding; col < x + w + padding; ++col) {
      if (row >= y && row < y + h && col >= x && col < x + w) continue;
      int srcCol = std::clamp(col, x, x + w - 1);
      // Reads back from the atlas, so the Blit must come first; the source texel is inside the
      // picture, which this loop leaves alone.
      atlas.SetPixel(col, row, atlas.GetPixel(srcCol, srcRow));
    }
  }
}

// The size is read through texture_, not the parameter, which is already moved from; this needs
// texture_ declared before width_ and height_.
TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, std::map<std::string, Rect> pixelRects)
    : texture_(std::move(texture)), width_(texture_->width()), height_(texture_->height()),
      pixelRects_(std::move(pixelRects)) {}

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, int width, int height,
                           std::map<std::string, Rect> pixelRects)
    : texture_(std::move(texture)), width_(width), height_(height), pixelRects_(std::move(pixelRects)) {}

std::optional<Rect> TextureAtlas::PixelRect(const std::string& name) const {
  auto it = pixelRects_.find(name);
  if (it == pixelRects_.end()) return std::nullopt;
  return it->second;
}

std::optional<Rect> TextureAtlas::Uv(const std::string& name) const {
  auto r = PixelRect(name);
  if (!r) return std::nullopt;
  float w = static_cast<float>(width_), h = static_cast<float>(height_);
  return Rect{r->x / w, r->y / h, r->width / w, r->height / h};
}

Sprite TextureAtlas::MakeSprite(const std::string& name, Vec2 worldSize, Vec2 pivot) const {
  auto uv = Uv(name);
  if (!uv) {
    Log::Error("the atlas has no picture named \"" + name + "\"");
    return {};
  }
  Sprite s;
  s.texture = texture_;
  s.uv = *uv;
  s.size = worldSize;
  s.pivot = pivot;
  return s;
}

void AtlasBuilder::Add(const std::string& name, Image image) {
  const int width = image.width(), height = image.height();
  for (Entry& e : entries_)
    if (e.name == name) {
      // Replaced in place, so names stay unique, as Layout's map by name needs.
      e = {name, std::move(image), width, height};
      return;
    }
  entries_.push_back({name, std::move(image), width, height});
}

void AtlasBuilder::Reserve(const std::string& name, int width, int height) {
  for (Entry& e : entries_)
    if (e.name == name) {
      e = {name, Image{}, width, height};
      return;
    }
  entries_.push_back({name, Image{}, width, height});
}

std::optional<int> AtlasBuilder::Pack(int width, const std::vector<size_t>& order, std::vector<Placement>& out) const {
  out.assign(entries_.size(), {0, 0});
  int x = 0, y = 0, shelfHeight = 0;
  for (size_t i : order) {
    // Padding goes on both sides: a 10x6 picture with padding 2 takes a 14x10 cell.
    int w = entries_[i].width + 2 * padding_, h = entries_[i].height + 2 * padding_;
    if (w > width) return std::nullopt;
    // Starts a new shelf below the tallest cell of this one. At width 32, two cells 14 wide end at
    // 28; a third would reach 42, so it goes to x = 0.
    if (x + w > width) {
      y += shelfHeight;
      x = 0;
      shelfHeight = 0;
    }
    out[i] = {x + padding_, y + padding_};
    x += w;
    shelfHeight = std::max(shelfHeight, h);
  }
  // y is the top of the last shelf, whose own height is still to be added.
  return y + shelfHeight;
}

std::optional<AtlasLayout> AtlasBuilder::Layout(std::string* error, int maxSide) const {
  // Tallest first keeps the shelves tight.
  std::vector<size_t> order(entries_.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Stable, so pictures of equal height keep the order they were added in and the layout is
  // repeatable.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return entries_[a].height > entries_[b].height; });

  int bestWidth = 0, bestHeight = 0;
  std::vector<Placement> best, trial;
  for (int width = 1; width <= maxSide; width *= 2) {
    auto used = Pack(width, order, trial);
    if (!used) continue;
    // Only the width is a power of two: the rows below the last shelf would be texture
    // memory nothing draws from (clamped, unmipmapped textures may have any height).
    int height = std::max(*used, 1);
    // With no pictures the height is raised from 0 to 1, and the result is a 1x1 atlas.
    if (height > maxSide) continue;
    long long area = static_cast<long long>(width) * height, bestArea = static_cast<long long>(bestWidth) * bestHeight;
    // Equal areas: the squarer shape.
    if (!bestWidth || area < bestArea || (area == bestArea && std::abs(width - height) < std::abs(bestWidth - bestHeight))) {
      bestWidth = width;
      bestHeight = height;
      best = trial;
    }
  }
  // Still zero only when no width tried gave a height within maxSide.
  if (!bestWidth) {
    *error = "the pictures do not fit in an atlas of " + std::to_string(maxSide) + "x" + std::to_string(maxSide);
    return std::nullopt;
  }

  AtlasLayout layout{bestWidth, bestHeight, {}};
  for (size_t i = 0; i < entries_.size(); ++i)
    layout.pixelRects[entries_[i].name] = {static_cast<float>(best[i].x), static_cast<float>(best[i].y),
                                           static_cast<float>(entries_[i].width),
                                           static_cast<float>(entries_[i].height)};
  return layout;
}

std::optional<TextureAtlas> AtlasBuilder::Build(std::string* error, int maxSide, TextureFilter filter) const {
  std::optional<AtlasLayout> layout = Layout(error, maxSide);
  if (!layout) return std::nullopt;
  Image pixels(layout->width, layout->height);
  for (const Entry& entry : entries_) {
    const Rect& at = layout->pixelRects.at(entry.name);
    PlacePicture(pixels, entry.image, static_cast<int>(at.x), static_cast<int>(at.y), padding_);
  }
  return TextureAtlas(Texture::FromImage(pixels, filter), std::move(layout->pixelRects));
}

}  // namespace engine
