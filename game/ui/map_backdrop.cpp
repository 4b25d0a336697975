/*
 * Splits the map's landscape into stacked images and paints them lazily. Start lays out the pieces
 * and reuses textures from an earlier visit; LateUpdate then picks an unpainted piece near the
 * view, and PaintPiece renders it and stores it in the shared cache.
 */
#include "game/ui/map_backdrop.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/ui/map_art.h"
#include "game/ui/map_layout.h"

namespace zindra {

namespace {

// Painted pieces by their place and the landscape they belong to.
using PieceKey = std::tuple<float, float, float, float>;
// A function-local static, so the textures outlive the component and the scene that painted them.
std::map<PieceKey, std::shared_ptr<engine::Texture>>& PaintedPieces() {
  static std::map<PieceKey, std::shared_ptr<engine::Texture>> pieces;
  return pieces;
}

// Height and last stone tell landscapes apart; the piece's x and width are constants and need no
// place in the key.
PieceKey KeyOf(const MapScenery& scenery, const engine::Rect& area) {
  return {scenery.contentHeight, scenery.lastStoneY, area.y, area.height};
}

}  // namespace

void MapBackdrop::Start() {
  if (!content) return;
  const float height = scenery.contentHeight;
  for (float bottom = 0; bottom < height; bottom += kPieceHeight) {
    Piece piece;
    // The last piece takes what is left: a content height of 5000 gives pieces at 0, 2048 and
    // 4096, the last one 904 high.
    piece.area = {-kMargin, bottom, MapLayout::kWidth + 2 * kMargin, std::min(kPieceHeight, height - bottom)};
    engine::GameObject& object = engine::Engine::Get().scene().CreateObject("Scenery", &content->transform());
    object.transform().SetSiblingIndex(static_cast<int>(pieces_.size()));
    auto& rect = engine::RectTransform::Require(object);
    rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
    rect.anchoredPosition = {piece.area.x, piece.area.y};
    rect.sizeDelta = {piece.area.width, piece.area.height};
    auto& image = object.AddComponent<engine::UiImage>();
    // Until painted, the lake's colour stands in.
    image.color = engine::Color::Hex(0x1d4652);
    image.raycastTarget = false;
    piece.image = image;
    if (auto it = PaintedPieces().find(KeyOf(scenery, piece.area)); it != PaintedPieces().end()) {
      image.sprite.sprite = engine::Sprite::FromTexture(it->second, 1);
      image.color = engine::Color::White();
      piece.painted = true;
    }
    pieces_.push_back(piece);
  }
}

int MapBackdrop::paintedCount() const {
  int n = 0;
  for (const Piece& piece : pieces_) n += piece.painted ? 1 : 0;
  return n;
}

bool MapBackdrop::NearView(const Piece& piece) const {
  // With no view to compare against, every piece counts as near.
  if (!viewport || !content) return true;
  // Content pixels: the view's bottom is where the content's anchored position puts it.
  const float viewBottom = -content->anchoredPosition.y - viewport->rect().height;
  // The range reaches one view height past both ends: anchored at y -1000 with a view 800 high, it
  // runs from 200 to 2600.
  const float viewTop = -content->anchoredPosition.y + 2 * viewport->rect().height;
  return piece.area.y < viewTop && piece.area.y + piece.area.height > viewBottom;
}

void MapBackdrop::LateUpdate() {
  if (!engine::Renderer::current()) return;
  // The stones and icons over the landscape come from the map's own pictures.
  MapArt::PaintIfNeeded();
  for (Piece& piece : pieces_) {
    if (piece.painted || !NearView(piece)) continue;
    PaintPiece(piece);
    // Painting stops after one piece, to spread the cost over frames.
    return;
  }
}

void MapBackdrop::PaintPiece(Piece& piece) {
  piece.painted = true;
  const int w = static_cast<int>(std::ceil(piece.area.width * kTexelsPerPixel));
  // At least one texel row, however thin the last piece is.
  const int h = std::max(1, static_cast<int>(std::ceil(piece.area.height * kTexelsPerPixel)));
  auto texture = engine::Texture::FromImage(scenery.Paint(piece.area, w, h));
  PaintedPieces()[KeyOf(scenery, piece.area)] = texture;
  // The cache is filled first, so the texture is kept even if the image is gone.
  if (engine::UiImage* image = piece.image.get()) {
    image->sprite.sprite = engine::Sprite::FromTexture(texture, 1);
    image->color = engine::Color::White();
  }
}

}  // namespace zindra
