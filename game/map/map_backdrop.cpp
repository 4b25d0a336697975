#include "game/map/map_backdrop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/map/map_art.h"
#include "game/map/map_layout.h"
#include "game/scene_flow/scene_painted_image.h"

namespace zindra {

namespace {

// The lake's colour and the garden's stand in until a piece is painted.
constexpr engine::Color kWaterStandIn = engine::Color::Hex(0x245d66);
constexpr engine::Color kLandStandIn = engine::Color::Hex(0x2e5443);

}  // namespace

void MapBackdrop::Start() {
  if (!content) return;
  // Past both ends too: a screen taller than the play area sees beyond the content there.
  const float top = scenery.contentHeight + kMargin;
  for (float bottom = -kMargin; bottom < top; bottom += kPieceHeight) {
    Piece piece;
    piece.area = {-kMargin, bottom, MapLayout::kWidth + 2 * kMargin, std::min(kPieceHeight, top - bottom)};
    engine::GameObject& object = engine::Engine::Get().scene().CreateObject("Scenery", &content->transform());
    object.transform().SetSiblingIndex(static_cast<int>(pieces_.size()));
    auto& rect = engine::RectTransform::Require(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {piece.area.x, piece.area.y};
    rect.sizeDelta = {piece.area.width, piece.area.height};
    auto& standIn = object.AddComponent<engine::UiImage>();
    standIn.color = bottom < 0 ? kWaterStandIn : kLandStandIn;
    standIn.raycastTarget = false;

    engine::RectTransform& pictureRect = engine::Ui::MakeElement(object.transform(), "Painting", {});
    pictureRect.Stretch();
    auto& picture = pictureRect.gameObject().AddComponent<engine::UiImage>();
    picture.color = engine::Color::Clear();
    picture.raycastTarget = false;
    auto& painting = pictureRect.gameObject().AddComponent<PaintedImage>();
    painting.key = "map " + std::to_string(scenery.contentHeight) + " " + std::to_string(scenery.lastStoneY) + " " +
                   std::to_string(bottom);
    const MapScenery look = scenery;
    const engine::Rect area = piece.area;
    const int w = static_cast<int>(std::ceil(area.width * kTexelsPerPixel));
    const int h = std::max(1, static_cast<int>(std::ceil(area.height * kTexelsPerPixel)));
    painting.painter = [look, area, w, h] { return look.Paint(area, w, h); };
    painting.picture = picture;
    painting.wanted = false;
    piece.painting = painting;
    pieces_.push_back(piece);
  }
}

bool MapBackdrop::NearView(const Piece& piece) const {
  if (!viewport || !content) return true;
  // Content pixels: the view's bottom is where the content's anchored position puts it.
  const float viewBottom = -content->anchoredPosition.y - viewport->rect().height;
  const float viewTop = -content->anchoredPosition.y + 2 * viewport->rect().height;
  return piece.area.y < viewTop && piece.area.y + piece.area.height > viewBottom;
}

void MapBackdrop::LateUpdate() {
  MapArt::PaintIfNeeded();
  for (Piece& piece : pieces_)
    if (PaintedImage* painting = piece.painting.get(); painting && !painting->wanted) painting->wanted = NearView(piece);
}

}  // namespace zindra
