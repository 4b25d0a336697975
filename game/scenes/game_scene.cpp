#include "game/scenes/game_scene.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "engine/time/timer.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/art/background_pictures.h"
#include "game/art/cannon_templates.h"
#include "game/art/game_art.h"
#include "game/art/game_templates.h"
#include "game/art/path_track.h"
#include "game/art/sorting_orders.h"
#include "game/art/template_names.h"
#include "game/audio/sound_manager.h"
#include "game/bosses/camera_shake.h"
#include "game/bosses/rocket_manager.h"
#include "game/core/level_loader.h"
#include "game/dialogs/dialog_layer.h"
#include "game/dialogs/toast.h"
#include "game/level/base_controller.h"
#include "game/level/booster_row.h"
#include "game/level/guide.h"
#include "game/level/guide_controller.h"
#include "game/level/guide_panel.h"
#include "game/level/hud.h"
#include "game/level/main_controller.h"
#include "game/level_dialogs/button_pause.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/progress/c_utils.h"
#include "game/progress/level_controller.h"
#include "game/progress/level_ranges.h"
#include "game/scene_flow/scene_background_changer.h"
#include "game/scene_flow/scene_loading.h"
#include "game/scene_flow/scene_persistent.h"
#include "game/scenes/game_hud.h"
#include "game/scenes/kind_hint_panels.h"
#include "game/scenes/scene_ids.h"
#include "game/scenes/scene_kit.h"
#include "game/screen/c_camera.h"
#include "game/screen/cover.h"
#include "game/shooter/bound.h"

namespace zindra {

namespace {

// One backdrop per level range, so the player sees the walk uphill in the levels too.
const std::vector<int> kBackdropLevels(LevelRanges::kFirstLevels.begin(), LevelRanges::kFirstLevels.end());

// Tells the player the level could not be opened, then goes back to the map.
class LevelUnavailable : public engine::Component {
 public:
  static constexpr float kShowSeconds = 2.5f;

  void Start() override {
    if (Toast::instance) Toast::instance->ShowMessage("This level could not be opened.", kShowSeconds);
    engine::Timer::Schedule(*this, kShowSeconds, [] { SceneLoading::LoadScene(SceneIds::kMap, true); });
  }
};

// A level that names a backdrop of its own puts it over this one, which is then hidden
// and not drawn at all (see engine::SpriteBatcher).
void AddBackdrop(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateObject("Background");
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = SortOrder::kBackground - 1;
  renderer.isStatic = true;
  auto& changer = object.AddComponent<BackgroundChanger>();
  for (const std::string& name : art::BackgroundNames()) changer.sprites.push_back(GameArt::Background(name));
  changer.levelIndexes = kBackdropLevels;
}

void AddSideCovers(engine::Scene& scene) {
  SceneKit::SceneCanvas bars = SceneKit::MakeCanvas(scene, "Covers", -1);
  auto bar = [&](const char* name, engine::Vec2 anchor, engine::Vec2 pivot) {
    engine::UiImage& image = engine::Ui::MakeImage(bars.playArea->transform(), name, engine::UiArt::White(), {800, 4000});
    image.rectTransform().SetAnchor(anchor, pivot, {800, 4000});
    image.color = engine::Color::Hex(0x0d151c);
    return &image.rectTransform();
  };
  auto& cover = bars.playArea->gameObject().AddComponent<Cover>();
  cover.left = bar("Left", {0, 0.5f}, {1, 0.5f});
  cover.right = bar("Right", {1, 0.5f}, {0, 0.5f});
}

// Over the level bar and the boosters, under the dialogs.
constexpr int kHintsCanvasOrder = 10;
// A hint goes by itself after a while, so it never sits over the board for long.
constexpr float kHintSeconds = 8;

// The pause button at the right end of the level bar: two cream bars on a round face.
// Leaving the level goes through the pause menu, so one stray tap never throws it away.
void AddPauseButton(engine::Transform& bar) {
  constexpr float kSize = 88;
  engine::UiImage& face = engine::Ui::MakeImage(bar, "Pause", engine::UiArt::Button(engine::ButtonStyle::Neutral),
                                                {kSize, kSize});
  face.rectTransform().anchoredPosition = {280, 0};
  face.gameObject().AddComponent<engine::Button>();
  face.gameObject().AddComponent<ButtonPause>();
  for (float x : {-11.0f, 11.0f}) {
    engine::UiImage& stroke = engine::Ui::MakeImage(face.transform(), "Bar", engine::UiArt::White(), {12, 36});
    stroke.rectTransform().anchoredPosition = {x, 3};
    stroke.color = engine::UiTheme::kCream;
    stroke.raycastTarget = false;
  }
}

void AddLevelBar(engine::Scene& scene) {
  SceneKit::SceneCanvas hud = SceneKit::MakeCanvas(scene, "Hud", 0);
  engine::UiImage& panel = engine::Ui::MakeImage(hud.playArea->transform(), "LevelBar", engine::UiArt::DarkPanel(), {688, 108});
  panel.rectTransform().SetAnchor({0.5f, 1}, {0.5f, 1}, {688, 108});
  panel.rectTransform().anchoredPosition = {0, -18};
  panel.raycastTarget = false;
  auto& display = panel.gameObject().AddComponent<GameHud>();

  auto label = [&](const char* name, engine::Vec2 at, float width, float size, engine::TextAlign align,
                   engine::Color colour) {
    engine::RectTransform& rect = engine::Ui::MakeElement(panel.transform(), name, {width, 60});
    rect.anchoredPosition = at;
    engine::Text& text = SceneKit::MakeTitle(rect.transform(), "", size, colour);
    text.alignment = align;
    return &text;
  };
  display.levelText = label("Level", {-200, 0}, 220, 40, engine::TextAlign::Left, engine::UiTheme::kGold);
  label("ScoreTitle", {0, 26}, 200, 22, engine::TextAlign::Center, engine::UiTheme::kCreamShade)->text = "SCORE";
  display.scoreText = label("Score", {0, -12}, 220, 44, engine::TextAlign::Center, engine::UiTheme::kCream);
  // The score bar hangs just under the level bar.
  engine::RectTransform& barSlot = engine::Ui::MakeElement(panel.transform(), "ScoreBar", {360, 26});
  barSlot.SetAnchor({0.5f, 0}, {0.5f, 1}, {360, 26});
  barSlot.anchoredPosition = {0, -10};
  AddScoreBar(scene, barSlot.transform());

  AddPauseButton(panel.transform());
  AddBoosterRow(hud.screen->transform());
}

// The hints a level may open at its start, over the board and clear of the cannon.
void AddHints(engine::Scene& scene) {
  SceneKit::SceneCanvas hints = SceneKit::MakeCanvas(scene, "Hints", kHintsCanvasOrder);
  scene.CreateObject("GuideController").AddComponent<GuideController>();
  std::vector<Guide*> panels = AddKindHintPanels(hints.playArea->transform(), kHintSeconds);
  panels.push_back(&MakeGuidePanel(hints.playArea->transform(), Guide::Type::TipSwitchBalls,
                                   "Tap the cannon to swap the loaded ball with the next one.", kHintSeconds));
  // All in one place, as only one opens at a time.
  for (Guide* panel : panels) panel->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -80};
}

// Where shots leave the board: a little beyond the visible play area.
constexpr float kFieldMargin = 0.6f;

void StartCurrentLevel(engine::Scene& scene, const std::filesystem::path& levelsDir) {
  const int level = LevelController::GetCurrentLevel();
  LevelLoadResult loaded = LoadLevel(level, levelsDir);
  if (!loaded.ok()) {
    for (const LevelError& error : loaded.errors) engine::Log::Error(FormatLevelError(error));
    scene.CreateObject("LevelUnavailable").AddComponent<LevelUnavailable>();
    return;
  }
  StartChainLevel(scene, std::make_shared<const Attacks>(std::move(*loaded.attacks)), level);
}

}  // namespace

void BuildGameScene(engine::Scene& scene, const std::filesystem::path& levelsDir) {
  {
    SceneKit::BuildScope scope(scene);
    // Bosses jolt the camera when they are hit.
    SceneKit::MakeCamera(scene, engine::Color::Hex(0x122029)).gameObject().AddComponent<CameraShake>();
    AddBackdrop(scene);
    AddSideCovers(scene);
    AddLevelBar(scene);
    AddPathTrack(scene);
    CreateMonoUtils(scene);
    scene.CreateObject("RocketManager").AddComponent<RocketManager>().Rocket = {names::kRocket};
    engine::Templates::Instantiate(scene, names::kCannon);
    engine::Templates::Instantiate(scene, names::kGreenCat);
    CreateBound(scene, CUtils::PlayAreaHalfSize()).GetComponent<Bound>()->FollowPlayArea(kFieldMargin);
    AddComplimentDisplay(scene);
    scene.CreateObject("SoundManager").AddComponent<SoundManager>();
    AddHints(scene);
    LevelDialogTemplates::UseLevelDialogs(*MakeDialogLayer(scene).controller);
    auto& controller = scene.CreateObject("SceneController").AddComponent<BaseController>();
    controller.donotDestroyOnLoad = {DonotDestroyOnLoad::kTemplateName};
    controller.sceneName = SceneIds::kGameName;
    controller.music = Music::Type::Main1;
  }
  StartCurrentLevel(scene, levelsDir);
}

}  // namespace zindra
