#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/font.h"
#include "engine/render/renderer_component.h"

namespace engine {

// Text in the world at its object's transform, laid out around the object's position.
class TextRenderer : public RendererComponent {
 public:
  std::string text;  // UTF-8; '\n' starts a new line
  float fontSize = 0.5f;  // world units, descender to ascender
  Color color = Color::White();
  TextAlign alignment = TextAlign::Center;
  TextAnchor anchor = TextAnchor::Middle;
  float lineSpacing = 1;
  // Null draws in the regular face (Fonts::Regular()).
  std::shared_ptr<Font> font;

  // The text block's size in world units (before the transform's scale).
  Vec2 Measure() const;
  void Submit(SpriteBatcher& batcher) override;

 private:
  Font* ResolvedFont() const;
};

using TextMesh = TextRenderer;

}  // namespace engine
