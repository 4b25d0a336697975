/*
 * Assembles the start scene from its controllers, its canvas and a dialog layer. BuildStartScene
 * puts the controllers on one object first, because the Play button needs the SplashScene among
 * them. The painting hangs on the canvas itself, while the title, button and version text hang on
 * the play area. Pressing Play goes through SplashScene::TouchStartClick; nothing here loads the
 * map directly.
 */
#include "game/scenes/start_scene.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/audio/sound.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_layer.h"
#include "game/dialogs/dialog_templates.h"
#include "game/level/base_controller.h"
#include "game/progress/config_controller.h"
#include "game/progress/feedback_settings.h"
#include "game/progress/promote_controller.h"
#include "game/progress/remote_settings.h"
#include "game/scene_flow/scene_first_controller.h"
#include "game/scene_flow/scene_painted_image.h"
#include "game/scene_flow/scene_persistent.h"
#include "game/scene_flow/scene_transition.h"
#include "game/scenes/scene_ids.h"
#include "game/scenes/scene_kit.h"
#include "game/scenes/splash_art.h"
#include "game/screen/fill_screen.h"

namespace zindra {

namespace {

// Builds two layers: a plain colour that fills the screen, and a child stretched over it that
// receives the painting. Being the first sibling puts the backdrop behind the rest of the canvas,
// and neither layer takes touches.
void AddBackdrop(SceneKit::SceneCanvas& ui) {
  engine::RectTransform& rect = engine::Ui::MakeElement(ui.canvas->transform(), "Splash", SplashArt::kSize);
  rect.transform().SetAsFirstSibling();
  rect.gameObject().AddComponent<FillScreen>().pictureSize = SplashArt::kSize;
  // The dusk colour of the painting stands in until it has been painted.
  auto& standIn = rect.gameObject().AddComponent<engine::UiImage>();
  standIn.color = engine::Color::Hex(0x6e4a86);
  standIn.raycastTarget = false;
  engine::RectTransform& paintingRect = engine::Ui::MakeElement(rect.transform(), "Painting", {});
  paintingRect.Stretch();
  auto& painting = paintingRect.gameObject().AddComponent<engine::UiImage>();
  // Clear at first, so that the still empty picture does not hide the colour behind it.
  painting.color = engine::Color::Clear();
  painting.raycastTarget = false;
  auto& painted = paintingRect.gameObject().AddComponent<PaintedImage>();
  painted.key = SplashArt::kPaintKey;
  painted.painter = SplashArt::PaintForStartScreen;
  painted.picture = painting;
}

// Both lines are anchored to the top centre of the play area, so they keep their distance from its
// top edge when the play area grows taller. The negative offsets run downward.
void AddTitle(engine::RectTransform& area) {
  engine::RectTransform& block = engine::Ui::MakeElement(area.transform(), "Title", {680, 260});
  block.SetAnchor({0.5f, 1}, {0.5f, 0.5f}, {680, 260});
  block.anchoredPosition = {0, -300};
  engine::Text& title = SceneKit::MakeTitle(block.transform(), "Zindra", 150, engine::UiTheme::kCream);
  title.effect = engine::Text::Effect::Outline;
  title.effectColor = engine::Color::Hex(0x5b2d3c, 0.85f);
  title.effectDistance = 5;
  engine::RectTransform& line = engine::Ui::MakeElement(area.transform(), "Tagline", {640, 60});
  line.SetAnchor({0.5f, 1}, {0.5f, 0.5f}, {640, 60});
  line.anchoredPosition = {0, -440};
  SceneKit::MakeTitle(line.transform(), "marbles by the lantern lake", 36, engine::UiTheme::kCreamShade);
}

// Anchored to the bottom centre, with the button's middle 330 pixels above the play area's lower
// edge.
void AddPlayButton(engine::RectTransform& area, SplashScene& splash) {
  engine::Button& play = engine::Ui::MakeButton(area.transform(), "Play", engine::ButtonStyle::Primary, {380, 124});
  auto& rect = *play.GetComponent<engine::RectTransform>();
  rect.SetAnchor({0.5f, 0}, {0.5f, 0.5f}, {380, 124});
  rect.anchoredPosition = {0, 330};
  // The callback holds a Ref instead of the plain reference so that it can test whether the splash
  // still exists when the press arrives.
  engine::Ref<SplashScene> target = splash;
  play.onClick.Subscribe([target] {
    // Once the splash has started, further presses do nothing, so neither the sound nor the start
    // is repeated.
    if (!target || target->started()) return;
    if (Sound::instance) Sound::instance->PlayButton();
    target->TouchStartClick();
  });
}

// Sits just above the bottom edge of the play area, half-faded by its alpha of 0.7 and kept on one
// line.
void AddVersion(engine::RectTransform& area) {
  engine::RectTransform& rect = engine::Ui::MakeElement(area.transform(), "Version", {300, 40});
  rect.SetAnchor({0.5f, 0}, {0.5f, 0.5f}, {300, 40});
  rect.anchoredPosition = {0, 40};
  engine::Text& text = engine::Ui::MakeLabel(rect.transform(), std::string("v") + FeedbackSettings::kGameVersion, 24,
                                             engine::Color::Hex(0xfff6e4, 0.7f));
  text.wrap = false;
}

}  // namespace

void BuildStartScene(engine::Scene& scene, const std::string& remoteRoot) {
  // A named local, so the scope stays open until the function returns and covers everything built
  // below.
  SceneKit::BuildScope scope(scene);
  SceneKit::MakeCamera(scene, engine::Color::Hex(0x2a2250));

  engine::GameObject& controllers = scene.CreateObject("SceneControllers");
  auto& home = controllers.AddComponent<HomeController>();
  // The services object is given by its template's name, not built here.
  home.donotDestroyOnLoad = {DonotDestroyOnLoad::kTemplateName};
  home.sceneName = SceneIds::kStartName;
  home.music = Music::Type::Home;
  controllers.AddComponent<FirstSceneController>();
  // Only configured here: it names the map as the target and fades for 0.9 towards the dark night
  // colour.
  auto& transition = controllers.AddComponent<SceneTransition>();
  transition.scene = SceneIds::kMapName;
  transition.duration = 0.9f;
  transition.color = engine::UiTheme::kNightDeep;
  auto& splash = controllers.AddComponent<SplashScene>();
  auto& config = controllers.AddComponent<ConfigController>();
  // The configuration and the promotion list get the same root and the same version, so change
  // them together.
  config.rootUrl = remoteRoot;
  config.versionAPI = RemoteSettings::kVersionApi;
  auto& promote = controllers.AddComponent<PromoteController>();
  promote.rootUrl = remoteRoot;
  promote.versionAPI = RemoteSettings::kVersionApi;

  SceneKit::SceneCanvas ui = SceneKit::MakeCanvas(scene, "Canvas", 0);
  // The backdrop takes the whole canvas so that the painting can reach past the play area to the
  // screen's edges; the other parts stay within the area that is always visible.
  AddBackdrop(ui);
  AddTitle(*ui.playArea);
  AddPlayButton(*ui.playArea, splash);
  AddVersion(*ui.playArea);
  DialogLayer dialogs = MakeDialogLayer(scene);
  // The table is indexed by the dialog type's number, and this scene fills in just the quit
  // question.
  dialogs.controller->baseDialogs[static_cast<size_t>(DialogType::PromoteQuit)] = {DialogTemplates::kPromoteQuit};
}

}  // namespace zindra
