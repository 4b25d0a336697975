#include "game/map/map_backdrop.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/map/map_art.h"
#include "game/map/map_layout.h"
#include "game/scene_flow/scene_painted_image.h"
#include "game/screen/c_camera.h"

namespace zindra {

namespace {

// The lake's colour and the garden's stand in until a piece is painted.
constexpr engine::Color kWaterStandIn = engine::Color::Hex(0x245d66);
constexpr engine::Color kLandStandIn = engine::Color::Hex(0x2e5443);

}  // namespace

// Slices the height from kMargin below the content to kMargin above it, the last strip taking what
// is left. A content height of 4214 gives bottoms at -140, 1908 and 3956, with heights 2048, 2048
// and 398.
std::vector<MapBackdrop::PieceLayout> MapBackdrop::Layout(const MapScenery& scenery) {
  std::vector<PieceLayout> pieces;
  // Past both ends too: a screen taller than the play area sees beyond the content there.
  const float top = scenery.contentHeight + kMargin;
  for (float bottom = -kMargin; bottom < top; bottom += kPieceHeight) {
    PieceLayout piece;
    piece.area = {-kMargin, bottom, MapLayout::kWidth + 2 * kMargin, std::min(kPieceHeight, top - bottom)};
    // Both scenery heights are part of the key, so a map that has grown by a level does not pick
    // up kept pictures of the shorter one.
    piece.key = "map " + std::to_string(scenery.contentHeight) + " " + std::to_string(scenery.lastStoneY) + " " +
                std::to_string(bottom);
    piece.texelWidth = static_cast<int>(std::ceil(piece.area.width * kTexelsPerPixel));
    piece.texelHeight = std::max(1, static_cast<int>(std::ceil(piece.area.height * kTexelsPerPixel)));
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

MapScenery MapBackdrop::SceneryFor(int levelCount) {
  MapScenery scenery;
  // Never shorter than the tallest play area, so the sky always crowns the map.
  scenery.contentHeight = MapLayout::ContentHeight(levelCount, kPortraitDesign.maxHeight);
  scenery.lastStoneY = MapLayout::StonePosition(std::max(levelCount, 1)).y;
  return scenery;
}

void MapBackdrop::Start() {
  if (!content) return;
  for (const PieceLayout& layout : Layout(scenery)) {
    Piece piece;
    piece.area = layout.area;
    engine::GameObject& object = engine::Engine::Get().scene().CreateObject("Scenery", &content->transform());
    // Indices 0, 1, 2 and so on put the strips ahead of the content's other children, so they are
    // drawn beneath the stones.
    object.transform().SetSiblingIndex(static_cast<int>(pieces_.size()));
    auto& rect = engine::RectTransform::Require(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {piece.area.x, piece.area.y};
    rect.sizeDelta = {piece.area.width, piece.area.height};
    auto& standIn = object.AddComponent<engine::UiImage>();
    // Only the lowest strip starts below 0, so it alone gets the water colour.
    standIn.color = piece.area.y < 0 ? kWaterStandIn : kLandStandIn;
    standIn.raycastTarget = false;

    engine::RectTransform& pictureRect = engine::Ui::MakeElement(object.transform(), "Painting", {});
    pictureRect.Stretch();
    auto& picture = pictureRect.gameObject().AddComponent<engine::UiImage>();
    picture.color = engine::Color::Clear();
    picture.raycastTarget = false;
    auto& painting = pictureRect.gameObject().AddComponent<PaintedImage>();
    painting.key = layout.key;
    // Captures copies, so painting on a worker does not read this component's fields.
    painting.painter = [look = scenery, area = layout.area, w = layout.texelWidth, h = layout.texelHeight] {
      return look.Paint(area, w, h);
    };
    painting.picture = picture;
    painting.wanted = false;
    piece.painting = painting;
    pieces_.push_back(piece);
  }
}

// The range reaches one view height past both ends of the view: with a view 1280 high and the
// content at -1000, strips touching -280 to 3560 count as near. Without a viewport or content, any
// strip does.
bool MapBackdrop::NearView(const Piece& piece) const {
  if (!viewport || !content) return true;
  // Content pixels: the view's bottom is where the content's anchored position puts it.
  const float viewBottom = -content->anchoredPosition.y - viewport->rect().height;
  const float viewTop = -content->anchoredPosition.y + 2 * viewport->rect().height;
  return piece.area.y < viewTop && piece.area.y + piece.area.height > viewBottom;
}

void MapBackdrop::LateUpdate() {
  MapArt::PaintIfNeeded();
  // `wanted` only goes from false to true here, so scrolling away does not withdraw a request.
  for (Piece& piece : pieces_)
    if (PaintedImage* painting = piece.painting.get(); painting && !painting->wanted) painting->wanted = NearView(piece);
}

}  // namespace zindra
