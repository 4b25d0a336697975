#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

struct stbtt_fontinfo;

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextAnchor { Top, Middle, Bottom };

struct TextStyle {
  // Height from the lowest descender to the highest ascender, in the caller's units
  // (world units for text in the world, design pixels for the canvas).
  float fontSize = 1;
  TextAlign align = TextAlign::Center;
  // Which edge (or the middle) of the text block sits at the text's position.
  TextAnchor anchor = TextAnchor::Middle;
  float lineSpacing = 1;
};

// One glyph ready to draw: its box in the caller's units (y up, relative to the text's
// position) and where it lies in which glyph page.
struct PlacedGlyph {
  Texture* page;
  Rect box;  // (x, y) the bottom-left corner
  Rect uv;
};

// A TrueType face through stb_truetype. Glyphs are rasterized on first use, at each pixel
// size asked for, onto the glyph pages all fonts share, so any UTF-8 text draws without a
// fixed character set.
class Font {
 public:
  static std::shared_ptr<Font> FromFile(const std::string& path, std::string* error);
  static std::shared_ptr<Font> FromBytes(std::vector<uint8_t> bytes, std::string* error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  float LineHeight(float fontSize, float lineSpacing = 1) const;
  // Width of the widest line, and fontSize plus a line height per further line; zero
  // for an empty string.
  Vec2 Measure(std::string_view utf8, float fontSize, float lineSpacing = 1) const;

  // Lays the text out around its anchor point, rasterizing glyphs at `pixelSize` (the
  // font size on screen, see BakeSize). Appends to `out`.
  void Layout(std::string_view utf8, const TextStyle& style, int pixelSize, std::vector<PlacedGlyph>& out);

  // The pixel size to rasterize at for text `screenPixels` tall: rounded up to a step of
  // a geometric ladder, so resizing the window or zooming does not bake a new set of
  // glyphs for every size.
  static int BakeSize(float screenPixels);

 private:
  struct BakedGlyph {
    Texture* page = nullptr;  // null: nothing to draw (a space)
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bitmap box in pixels, y down from the baseline
    Rect uv;
  };
  struct SizeCache {
    int pixelSize = 0;
    float pixelScale = 0;
    std::unordered_map<int, BakedGlyph> glyphs;
  };
  Font() = default;
  float ScaleFor(float fontSize) const;
  static std::vector<std::string_view> SplitLines(std::string_view utf8);
  float LineAdvance(std::string_view line) const;  // in font units
  int GlyphIndex(uint32_t codepoint) const;
  const BakedGlyph& Bake(SizeCache& cache, int glyph);

  std::vector<uint8_t> data_;
  std::unique_ptr<stbtt_fontinfo> info_;
  int ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::map<int, SizeCache> sizes_;
};

}  // namespace engine
