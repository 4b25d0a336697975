/*
 * Lays out and measures text with the component's own font, or the regular face when it has none.
 * Without either, Submit draws nothing and Measure returns a default Vec2.
 */
#include "engine/render/text_renderer.h"

#include "engine/render/fonts.h"
#include "engine/render/sprite_batcher.h"
#include "engine/scene/game_object.h"

namespace engine {

Font* TextRenderer::ResolvedFont() const {
  return font ? font.get() : Fonts::Regular().get();
}

Vec2 TextRenderer::Measure() const {
  Font* f = ResolvedFont();
  return f ? f->Measure(text, fontSize, lineSpacing) : Vec2{};
}

void TextRenderer::Submit(SpriteBatcher& batcher) {
  Font* f = ResolvedFont();
  if (!f || text.empty()) return;
  batcher.DrawText(*f, text, {fontSize, alignment, anchor, lineSpacing}, Affine2D::Of(transform()), color, sortKey());
}

}  // namespace engine
