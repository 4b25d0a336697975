#include "game/services/house_ad_banner.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/dialogs/dialog_canvas_fit.h"
#include "game/dialogs/dialog_frame.h"

namespace zindra {

namespace {

constexpr engine::Vec2 kStripSize{680, 96};

}  // namespace

engine::GameObject& BuildHouseBanner(engine::Scene& scene, BannerPosition position) {
  // Under the dim of a dialog, over every scene canvas.
  engine::Canvas& canvas = engine::Ui::MakeCanvas(scene, "HouseBanner", DialogLayers::kOverlay - 10);
  engine::GameObject& root = canvas.gameObject();
  root.SetDontDestroyOnLoad(true);
  root.AddComponent<DialogCanvasFit>();

  const bool top = position == BannerPosition::Top;
  engine::RectTransform& strip = engine::Ui::MakeElement(root.transform(), "Strip", kStripSize);
  strip.SetAnchor({0.5f, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f}, kStripSize);
  strip.anchoredPosition = {0, top ? -12.0f : 12.0f};
  engine::UiImage& panel = engine::Ui::MakePanel(strip.transform(), kStripSize);
  panel.color = engine::Color::Hex(0xfff1d6);

  const engine::Color colours[3] = {engine::Color::Hex(0xef5a6f), engine::Color::Hex(0xf5c542),
                                    engine::Color::Hex(0x4a9bff)};
  for (int i = 0; i < 3; ++i) {
    engine::UiImage& ball =
        engine::Ui::MakeImage(strip.transform(), "Ball" + std::to_string(i), engine::UiArt::Circle(), {34, 34});
    ball.rectTransform().anchoredPosition = {-290.0f + static_cast<float>(i) * 30, 0};
    ball.color = colours[i];
    ball.raycastTarget = false;
  }
  engine::RectTransform& words = engine::Ui::MakeElement(strip.transform(), "Words", {480, 80});
  words.anchoredPosition = {20, 0};
  engine::Ui::MakeLabel(words.transform(), "A new prize waits on the map every day", 30, engine::UiTheme::kBody);

  engine::RectTransform& badge = engine::Ui::MakeElement(strip.transform(), "Ad", {44, 28});
  badge.SetAnchor({1, 1}, {1, 1}, {44, 28});
  badge.anchoredPosition = {-14, -8};
  engine::Ui::MakeImage(badge.transform(), "Badge", engine::UiArt::White(), {44, 28}).color =
      engine::Color::Hex(0x5b2d3c, 0.8f);
  engine::Ui::MakeLabel(badge.transform(), "Ad", 20, engine::UiTheme::kCream, true);

  root.SetActive(false);
  return root;
}

}  // namespace zindra
