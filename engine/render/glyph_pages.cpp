#include "engine/render/glyph_pages.h"

#include <algorithm>

#include "engine/render/image.h"

namespace engine {

GlyphPages& GlyphPages::Shared() {
  static GlyphPages pages;
  return pages;
}

void GlyphPages::OpenPage() {
  // A clear page is its own premultiplied form: no pass over a megabyte of nothing.
  std::shared_ptr<Texture> page = Texture::FromImage(Image{});
  page->Clear(kPageSide, kPageSide);
  pages_.push_back(std::move(page));
  shelves_.clear();
  freeFromY_ = 0;
}

GlyphPages::Slot GlyphPages::Place(int width, int height) {
  const int w = std::clamp(width, 1, kMaxGlyphSide) + 2 * kPadding;
  const int h = std::clamp(height, 1, kMaxGlyphSide) + 2 * kPadding;
  if (pages_.empty()) OpenPage();
  // A shelf for glyphs of about this height: a little taller is fine, much taller would
  // waste the space above every small glyph put on it.
  auto fits = [&](const Shelf& shelf) {
    return shelf.height >= h && shelf.height <= h + h / 4 + 2 && shelf.usedWidth + w <= kPageSide;
  };
  auto shelf = std::find_if(shelves_.begin(), shelves_.end(), fits);
  if (shelf == shelves_.end()) {
    if (freeFromY_ + h > kPageSide) OpenPage();
    shelves_.push_back({freeFromY_, h, 0});
    freeFromY_ += h;
    shelf = shelves_.end() - 1;
  }
  Slot slot{pages_.back().get(), shelf->usedWidth + kPadding, shelf->y + kPadding};
  shelf->usedWidth += w;
  return slot;
}

}  // namespace engine
