/*
 * Turns UTF-8 text into positioned glyph boxes. A font owns its file's bytes, which stb_truetype
 * goes on reading for metrics and outlines. Measuring and layout split lines and add up advances
 * and kerning in the same way, so a measured width agrees with the one drawn. Layout rasterizes a
 * glyph once per pixel size, remembers where it lies in the shared pages, and scales its bitmap
 * box to the caller's units.
 */
#include "engine/render/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/glyph_pages.h"
#include "engine/render/utf8.h"
#include "engine/storage/file_io.h"

namespace engine {

namespace {

constexpr int kMinBakeSize = 6, kMaxBakeSize = 256;
// The DejaVu faces are under 1 MB; the largest fonts in common use (CJK collections) under 32.
constexpr size_t kMaxFontFileBytes = 32u << 20;

bool IsDrawnAsSpace(uint32_t cp) { return cp == '\t'; }
// Control characters give no glyph and no width, so the carriage return of a Windows line ending
// leaves no trace.
bool IsSkipped(uint32_t cp) { return cp < 0x20 && cp != '\t'; }

}  // namespace

std::shared_ptr<Font> Font::FromFile(const std::string& path, std::string* error) {
  FileRead read = ReadSmallFile(path, kMaxFontFileBytes);
  if (read.status != FileRead::Status::Read) {
    *error = "cannot open font " + path + ": " + read.why();
    return nullptr;
  }
  std::vector<uint8_t> bytes(read.bytes.begin(), read.bytes.end());
  auto font = FromBytes(std::move(bytes), error);
  if (!font) *error = path + ": " + *error;
  return font;
}

std::shared_ptr<Font> Font::FromBytes(std::vector<uint8_t> bytes, std::string* error) {
  std::shared_ptr<Font> font(new Font());
  // stbtt_InitFont keeps a pointer into this buffer, so the bytes move in before it runs and must
  // stay unchanged while info_ is in use.
  font->data_ = std::move(bytes);
  font->info_ = std::make_unique<stbtt_fontinfo>();
  int offset = font->data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(font->data_.data(), 0) : -1;
  if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->data_.data(), offset)) {
    *error = "not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(font->info_.get(), &font->ascent_, &font->descent_, &font->lineGap_);
  // ScaleFor divides by this height, so a font without a positive one is turned down here.
  if (font->ascent_ - font->descent_ <= 0) {
    *error = "the font has no vertical extent";
    return nullptr;
  }
  return font;
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
Font::~Font() = default;

// The descent is normally negative, so the difference is the full height: ascent 1900 and descent
// -500 at size 24 give 24 / 2400 = 0.01.
float Font::ScaleFor(float fontSize) const { return fontSize / static_cast<float>(ascent_ - descent_); }

float Font::LineHeight(float fontSize, float lineSpacing) const {
  return (ascent_ - descent_ + lineGap_) * ScaleFor(fontSize) * lineSpacing;
}

int Font::GlyphIndex(uint32_t codepoint) const {
  return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(IsDrawnAsSpace(codepoint) ? ' ' : codepoint));
}

std::vector<std::string_view> Font::SplitLines(std::string_view utf8) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // One step past the end pushes the last line. A text ending in a newline therefore gives a last
  // empty line, and an empty text gives one empty line.
  for (size_t i = 0; i <= utf8.size(); ++i) {
    if (i == utf8.size() || utf8[i] == '\n') {
      lines.push_back(utf8.substr(start, i - start));
      start = i + 1;
    }
  }
  return lines;
}

float Font::LineAdvance(std::string_view line) const {
  float width = 0;
  int previous = -1;
  for (size_t i = 0; i < line.size();) {
    uint32_t cp = NextCodepoint(line, i);
    if (IsSkipped(cp)) continue;
    int glyph = GlyphIndex(cp);
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
    if (previous >= 0) width += static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), previous, glyph));
    width += static_cast<float>(advance);
    previous = glyph;
  }
  return width;
}

Vec2 Font::Measure(std::string_view utf8, float fontSize, float lineSpacing) const {
  if (utf8.empty()) return {};
  auto lines = SplitLines(utf8);
  float widest = 0;
  for (auto line : lines) widest = std::max(widest, LineAdvance(line));
  return {widest * ScaleFor(fontSize), fontSize + (lines.size() - 1) * LineHeight(fontSize, lineSpacing)};
}

int Font::BakeSize(float screenPixels) {
  // Steps of about 12%, whole pixels below 16.
  float size = std::clamp(screenPixels, static_cast<float>(kMinBakeSize), static_cast<float>(kMaxBakeSize));
  if (size <= 16) return static_cast<int>(std::ceil(size - 1e-3f));
  // For 20 pixels the logarithms give about 1.89, rounded up to step 2, and 16 * 1.125^2 = 20.25
  // becomes 21. The small subtraction keeps rounding error from lifting an exact step such as 18
  // to the next one.
  float step = std::ceil(std::log(size / 16.0f) / std::log(1.125f) - 1e-3f);
  return std::min(kMaxBakeSize, static_cast<int>(std::ceil(16.0f * std::pow(1.125f, step) - 1e-3f)));
}

// The returned reference points into the cache; an unordered_map keeps it valid when later glyphs
// are added.
const Font::BakedGlyph& Font::Bake(SizeCache& cache, int glyph) {
  if (auto it = cache.glyphs.find(glyph); it != cache.glyphs.end()) return it->second;
  BakedGlyph baked;
  stbtt_GetGlyphBitmapBox(info_.get(), glyph, cache.pixelScale, cache.pixelScale, &baked.x0, &baked.y0, &baked.x1,
                          &baked.y1);
  int w = baked.x1 - baked.x0, h = baked.y1 - baked.y0;
  // An empty box is cached too, with a null page, so a space is looked up once and Layout only
  // advances the pen for it.
  if (w <= 0 || h <= 0) return cache.glyphs[glyph] = baked;

  w = std::min(w, GlyphPages::kMaxGlyphSide);
  h = std::min(h, GlyphPages::kMaxGlyphSide);
  const GlyphPages::Slot slot = GlyphPages::Shared().Place(w, h);
  std::vector<uint8_t> coverage(static_cast<size_t>(w) * h);
  stbtt_MakeGlyphBitmap(info_.get(), coverage.data(), w, h, w, cache.pixelScale, cache.pixelScale, glyph);
  Image patch(w, h, Color::White());
  for (size_t i = 0; i < coverage.size(); ++i) patch.bytes()[i * 4 + 3] = coverage[i];
  slot.page->UpdateRegion(patch, slot.x, slot.y);

  // A glyph cut to the largest side loses its right and bottom parts; the box follows the cut size
  // so that the rest is not stretched.
  baked.x1 = baked.x0 + w;
  baked.y1 = baked.y0 + h;
  baked.page = slot.page;
  const float s = static_cast<float>(GlyphPages::kPageSide);
  baked.uv = {slot.x / s, slot.y / s, w / s, h / s};
  return cache.glyphs[glyph] = baked;
}

void Font::Layout(std::string_view utf8, const TextStyle& style, int pixelSize, std::vector<PlacedGlyph>& out) {
  if (utf8.empty()) return;
  pixelSize = std::clamp(pixelSize, kMinBakeSize, kMaxBakeSize);
  SizeCache& cache = sizes_[pixelSize];
  // The clamp keeps real sizes at 6 or more, so 0 marks an entry the map has just created.
  if (!cache.pixelSize) {
    cache.pixelSize = pixelSize;
    cache.pixelScale = ScaleFor(static_cast<float>(pixelSize));
  }

  const float scale = ScaleFor(style.fontSize);
  // Converts baked pixels to the caller's units: a font size of 1 baked at 50 makes each pixel
  // 0.02 units.
  const float texelToUnit = style.fontSize / static_cast<float>(pixelSize);
  const float lineHeight = LineHeight(style.fontSize, style.lineSpacing);
  auto lines = SplitLines(utf8);
  const float blockHeight = style.fontSize + (lines.size() - 1) * lineHeight;
  // The upper edge of the block relative to the text's position, y up: a block 3 high starts at 0,
  // 1.5 or 3.
  float top = style.anchor == TextAnchor::Top ? 0 : style.anchor == TextAnchor::Middle ? blockHeight / 2 : blockHeight;
  float baseline = top - ascent_ * scale;

  for (auto line : lines) {
    float width = LineAdvance(line) * scale;
    float pen = style.align == TextAlign::Left ? 0 : style.align == TextAlign::Center ? -width / 2 : -width;
    int previous = -1;
    for (size_t i = 0; i < line.size();) {
      uint32_t cp = NextCodepoint(line, i);
      if (IsSkipped(cp)) continue;
      int glyph = GlyphIndex(cp);
      if (previous >= 0) pen += stbtt_GetGlyphKernAdvance(info_.get(), previous, glyph) * scale;
      const BakedGlyph& baked = Bake(cache, glyph);
      if (baked.page) {
        // y1 is the bitmap's lower edge counted downward, so subtracting it from the baseline
        // gives the bottom edge with y up.
        Rect box{pen + baked.x0 * texelToUnit, baseline - baked.y1 * texelToUnit,
                 (baked.x1 - baked.x0) * texelToUnit, (baked.y1 - baked.y0) * texelToUnit};
        out.push_back({baked.page, box, baked.uv});
      }
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(info_.get(), glyph, &advance, &bearing);
      pen += advance * scale;
      previous = glyph;
    }
    baseline -= lineHeight;
  }
}

}  // namespace engine
