#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/map/map_scenery.h"

namespace engine {
class RectTransform;
}

namespace zindra {

class PaintedImage;

// The landscape under the map's stones, as a column of pictures inside the scrolled
// content, a little wider than it so squat screens see no edge. Each piece is painted
// on a worker once it comes near the view (PaintedImage), so opening the map costs only
// what is on screen and nothing waits for it; painted pieces are kept for the next visit
// to the map. It also has the map's own pictures (MapArt) painted.
class MapBackdrop : public engine::Component {
 public:
  static constexpr float kPieceHeight = 2048;  // design pixels
  static constexpr float kMargin = 140;        // beyond each side and end of the content
  static constexpr float kTexelsPerPixel = 0.5f;

  // One picture of the column: where it sits (design pixels), its key among painted
  // pictures and its size in texels.
  struct PieceLayout {
    engine::Rect area;
    std::string key;
    int texelWidth = 0, texelHeight = 0;
  };
  // The column for `scenery`, bottom to top.
  static std::vector<PieceLayout> Layout(const MapScenery& scenery);
  // The map's landscape for a campaign of `levelCount` levels.
  static MapScenery SceneryFor(int levelCount);

  MapScenery scenery;
  // The scrolled content, the pieces' parent.
  engine::Ref<engine::RectTransform> content;
  // The view the pieces must cover.
  engine::Ref<engine::RectTransform> viewport;

  int pieceCount() const { return static_cast<int>(pieces_.size()); }

  void Start() override;
  void LateUpdate() override;

 private:
  struct Piece {
    engine::Rect area;
    engine::Ref<PaintedImage> painting;
  };
  bool NearView(const Piece& piece) const;

  std::vector<Piece> pieces_;
};

}  // namespace zindra
