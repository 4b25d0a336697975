/*
 * Supplies the builders for objects that are made from templates instead of being written into one
 * scene: the persistent services with the screen fader, and the loading picture.
 * `RegisterSceneTemplates` ties these two, and the star effect and daily rewards dialog built
 * elsewhere, to the names other code asks for. It has to run before any scene uses those names.
 */
#include "game/scenes/scene_templates.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"
#include "game/map/map_star_effect.h"
#include "game/progress/c_utils.h"
#include "game/progress/job_worker.h"
#include "game/scene_flow/scene_persistent.h"
#include "game/scene_flow/scene_screen_fader.h"
#include "game/services/ads_controller.h"
#include "game/services/daily_rewards_dialog_template.h"

namespace zindra {

namespace {

// Over every scene canvas and the dialogs; the splash transition alone goes higher.
constexpr int kFaderSortingOrder = 1000;

// The services sit on one root, with the ads and the fader as children, so they live and go
// together with it. The fader has a canvas of its own and so does not depend on the canvas of any
// scene.
void BuildPersistentServices(engine::GameObject& root) {
  root.AddComponent<DonotDestroyOnLoad>();
  root.AddComponent<JobWorker>();
  root.AddComponent<Music>();
  root.AddComponent<Sound>();
  // On an object of its own: a second controller removes only that object.
  root.scene().CreateObject("Ads", &root.transform()).AddComponent<AdsController>();

  engine::GameObject& faderObject = root.scene().CreateObject("ScreenFader", &root.transform());
  auto& canvas = faderObject.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kFaderSortingOrder;
  engine::RectTransform& shade = engine::Ui::MakeElement(faderObject.transform(), "Shade", {});
  // Past every edge, so no screen shape shows a sliver of the scene behind.
  shade.Stretch(-60, -60, -60, -60);
  auto& image = shade.gameObject().AddComponent<engine::UiImage>();
  // The shade starts clear and switched off, so a newly made fader neither darkens the scene nor
  // covers it until a fade begins.
  image.color = engine::UiTheme::kNightDeep;
  image.color.a = 0;
  image.SetEnabled(false);
  AddScreenFaderAnimator(faderObject);
  faderObject.AddComponent<ScreenFader>().image = image;
}

// "Loading" over three balls in the game's colours.
void BuildLoadingImage(engine::GameObject& root) {
  engine::RectTransform::Require(root).SetAnchor({0.5f, 0.5f}, {440, 200});
  // One group over the words and the balls lets the whole picture be faded together.
  root.AddComponent<engine::CanvasGroup>();
  engine::RectTransform& words = engine::Ui::MakeElement(root.transform(), "Words", {440, 80});
  words.anchoredPosition = {0, 40};
  engine::Text& text = engine::Ui::MakeLabel(words.transform(), "Loading", 52, engine::UiTheme::kCream, true);
  text.effect = engine::Text::Effect::Shadow;
  text.effectColor = engine::UiTheme::kLabelShadow;
  const engine::Color colours[3] = {engine::Color::Hex(0x4a9bff), engine::Color::Hex(0xf5c542),
                                    engine::Color::Hex(0xef5a6f)};
  for (int i = 0; i < 3; ++i) {
    engine::UiImage& ball =
        engine::Ui::MakeImage(root.transform(), "Ball" + std::to_string(i), engine::UiArt::Circle(), {30, 30});
    // Centres at x -52, 0 and 52, so the row is balanced about the middle; balls 30 wide leave
    // gaps of 22.
    ball.rectTransform().anchoredPosition = {static_cast<float>(i - 1) * 52, -36};
    ball.color = colours[i];
    ball.raycastTarget = false;
  }
}

}  // namespace

// Hands over the builder functions under their names. The map's level buttons use the star
// effect's name and `BuildMapScene` the dialog's, so both sides must keep to the same constants.
void RegisterSceneTemplates() {
  engine::Templates::Register(DonotDestroyOnLoad::kTemplateName, BuildPersistentServices);
  engine::Templates::Register(CUtils::LoadingImage(), BuildLoadingImage);
  engine::Templates::Register(kMapStarEffectTemplate, BuildMapStarEffect);
  engine::Templates::Register(kDailyRewardsDialogTemplate, BuildDailyRewardsDialog);
}

}  // namespace zindra
