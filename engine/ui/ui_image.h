#pragma once

#include <optional>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_sprite.h"

namespace engine {

// A picture or a flat colour filling the element's rectangle. (Named apart from the
// pixel buffer engine::Image.)
class UiImage : public Graphic {
 public:
  enum class Type {
    Simple,  // stretched over the rectangle
    Sliced,  // 9-slice: the sprite's border keeps its size, the middle stretches
    Filled,  // only the first fillAmount of the width (progress bars); sliced when the
             // sprite has a border
  };
  enum class FillOrigin { Left, Right };

  // Empty draws a flat colour.
  UiSprite sprite;
  Type type = Type::Simple;
  float fillAmount = 1;
  FillOrigin fillOrigin = FillOrigin::Left;
  // Simple and filled pictures keep their shape, centred in the rectangle.
  bool preserveAspect = false;

  void Paint(UiPainter& painter, const Rect& rect) override;

 private:
  void PaintSliced(UiPainter& painter, const Rect& rect, Color colour, const std::optional<Rect>& clip) const;
};

}  // namespace engine
