#pragma once

#include <memory>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// The glyph bitmaps of every font and size share these pages, so the text of a whole
// screen draws from one or two textures instead of one per size. Pages fill shelf by shelf
// and are never repacked: a glyph keeps its place, and quads laid out earlier stay valid,
// for the life of the program.
class GlyphPages {
 public:
  static constexpr int kPageSide = 1024;
  // Kept clear around every glyph, so filtering never reads a neighbour.
  static constexpr int kPadding = 1;
  // The largest bitmap a page takes, either way.
  static constexpr int kMaxGlyphSide = kPageSide - 2 * kPadding;

  struct Slot {
    Texture* page = nullptr;
    int x = 0, y = 0;  // where the bitmap's top-left pixel goes
  };

  static GlyphPages& Shared();

  // Room for a w x h bitmap (each at most kMaxGlyphSide).
  Slot Place(int width, int height);
  int PageCount() const { return static_cast<int>(pages_.size()); }

 private:
  struct Shelf {
    int y = 0, height = 0, usedWidth = 0;
  };
  void OpenPage();

  std::vector<std::shared_ptr<Texture>> pages_;
  // The shelves of the newest page; earlier pages are full.
  std::vector<Shelf> shelves_;
  int freeFromY_ = 0;
};

}  // namespace engine
