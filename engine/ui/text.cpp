/*
 * Fits a label's text to its rectangle and submits its glyphs, with shadow or outline copies
 * first. Paint asks FitTo for the wrapped lines and size, has the painter lay them out once, and
 * reuses those glyphs for each copy.
 */
#include "engine/ui/text.h"

#include <algorithm>

#include "engine/render/fonts.h"
#include "engine/ui/text_wrap.h"
#include "engine/ui/ui_painter.h"

namespace engine {

Font* Text::ResolvedFont() const {
  if (font) return font.get();
  return bold ? Fonts::Bold().get() : Fonts::Regular().get();
}

const Text::Fitted& Text::FitTo(Vec2 rectSize) {
  Font* f = ResolvedFont();
  // Holds every input of the fit, so fields can be changed freely with no dirty flag, and wrapping
  // and measuring rerun only when one differs.
  FitKey key{text, rectSize, fontSize, minFontSize, lineSpacing, f, wrap, shrinkToFit};
  if (fitValid_ && key == fitKey_) return fitted_;
  fitKey_ = key;
  fitValid_ = true;
  fitted_ = {text, fontSize};
  if (!f || text.empty()) return fitted_;

  float size = fontSize;
  for (;;) {
    // Wraps the original text again at each size, as smaller letters break at different places.
    std::string lines = wrap ? WrapText(*f, text, size, rectSize.x) : text;
    Vec2 measured = f->Measure(lines, size, lineSpacing);
    fitted_ = {std::move(lines), size};
    bool fits = measured.x <= rectSize.x + 0.5f && measured.y <= rectSize.y + 0.5f;
    // Text may still overflow: without shrinkToFit the first pass is final, and at minFontSize the
    // last one is.
    if (!shrinkToFit || fits || size <= minFontSize) break;
    // From 32 the sizes tried are 32, 29.44, about 27.1 and so on.
    size = std::max(minFontSize, size * 0.92f);
  }
  return fitted_;
}

void Text::Paint(UiPainter& painter, const Rect& rect) {
  Font* f = ResolvedFont();
  if (!f || text.empty()) return;
  const Fitted& fit = FitTo({rect.width, rect.height});

  Vec2 anchor{alignment == TextAlign::Left     ? rect.x
              : alignment == TextAlign::Center ? rect.x + rect.width / 2
                                               : rect.x + rect.width,
              verticalAlignment == TextAnchor::Top      ? rect.y + rect.height
              : verticalAlignment == TextAnchor::Middle ? rect.y + rect.height / 2
                                                        : rect.y};
  TextStyle style{fit.fontSize, alignment, verticalAlignment, lineSpacing};
  const std::vector<PlacedGlyph>& glyphs = painter.LayoutText(*f, fit.lines, style);

  Color colour = color * stateTint;
  Color shade = effectColor;
  // Lets the shadow or outline fade together with the label.
  shade.a *= colour.a;
  const float d = effectDistance;
  if (effect == Effect::Shadow) {
    painter.Glyphs(glyphs, anchor + Vec2{d, -d}, shade);
  } else if (effect == Effect::Outline) {
    // The factor 0.7 is about 1 / sqrt(2), which puts the diagonal copies as far out as the
    // straight ones.
    const Vec2 around[8] = {{-d, 0}, {d, 0}, {0, -d}, {0, d}, {-d * 0.7f, -d * 0.7f}, {d * 0.7f, -d * 0.7f},
                            {-d * 0.7f, d * 0.7f}, {d * 0.7f, d * 0.7f}};
    for (Vec2 o : around) painter.Glyphs(glyphs, anchor + o, shade);
  }
  painter.Glyphs(glyphs, anchor, colour);
}

}  // namespace engine
