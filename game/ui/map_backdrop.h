#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/ui/map_scenery.h"

namespace engine {
class RectTransform;
class Texture;
class UiImage;
}  // namespace engine

namespace zindra {

// The landscape under the map's stones, as a column of pictures inside the scrolled
// content, a little wider than it so squat screens see no edge. Each piece is painted
// the first time it comes near the view while a renderer exists, one piece a frame, so
// opening the map costs only what is on screen; painted pieces are kept for the next
// visit to the map. It also has the map's own pictures (MapArt) painted then.
class MapBackdrop : public engine::Component {
 public:
  static constexpr float kPieceHeight = 2048;  // design pixels
  static constexpr float kMargin = 140;        // beyond each side of the content
  static constexpr float kTexelsPerPixel = 0.5f;

  MapScenery scenery;
  // The scrolled content, the pieces' parent.
  engine::Ref<engine::RectTransform> content;
  // The view the pieces must cover.
  engine::Ref<engine::RectTransform> viewport;

  int pieceCount() const { return static_cast<int>(pieces_.size()); }
  int paintedCount() const;

  void Start() override;
  void LateUpdate() override;

 private:
  struct Piece {
    engine::Rect area;
    engine::Ref<engine::UiImage> image;
    bool painted = false;
  };
  bool NearView(const Piece& piece) const;
  void PaintPiece(Piece& piece);

  std::vector<Piece> pieces_;
};

}  // namespace zindra
