/*
 * Compares the visible area with the play area and shows bars over the difference, at start, after
 * size changes and after scene loads.
 */
#include "game/screen/cover.h"

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "game/screen/c_camera.h"

namespace zindra {

namespace {

// Rounding can leave a tiny band where the two areas are meant to match; this keeps the bars
// hidden then.
constexpr float kVisibleBand = 0.0001f;

void Show(const engine::Ref<engine::RectTransform>& bar, bool visible) {
  if (bar) bar->gameObject().SetActive(visible);
}

}  // namespace

void Cover::Start() {
  UpdateCover();
  listener_.Listen([this] { UpdateCover(); });
}

void Cover::OnDestroy() { listener_.Stop(); }

void Cover::UpdateCover() {
  const UICamera* camera = UICamera::instance;
  if (!camera) return;
  // The spare width is split between both sides: 960 visible pixels around a 720 play area leave
  // 120 on each.
  const float side = (camera->virtualWidth - camera->width * 200) / 2;
  const float band = (camera->virtualHeight - camera->height * 200) / 2;
  Show(left, side > kVisibleBand);
  Show(right, side > kVisibleBand);
  Show(above, band > kVisibleBand);
  Show(below, band > kVisibleBand);

  // A bar never shrinks below a generous size, so it still reaches the screen's edge
  // while the shape changes.
  if (left) {
    const float barWidth = side > left->sizeDelta.x ? side : (camera->landscape ? 400.0f : 800.0f);
    for (auto* bar : {left.get(), right.get()})
      if (bar) bar->sizeDelta.x = barWidth;
  }
  if (above) {
    const float barHeight = band > above->sizeDelta.y ? band : (camera->landscape ? 800.0f : 400.0f);
    for (auto* bar : {above.get(), below.get()})
      if (bar) bar->sizeDelta.y = barHeight;
  }
}

}  // namespace zindra
