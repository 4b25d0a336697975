/*
 * Builds the level map as a tree of objects under one canvas and hands its parts to a
 * `MapController`. `AddMap` makes the scrolling content with a stone button per level; `AddTopBar`
 * makes the corner buttons outside that content, so they stay put while the map moves. Both return
 * plain pointers, which `BuildMapScene` copies into the controller's fields or uses to subscribe
 * click handlers. It all happens inside one `BuildScope`, because components are added first and
 * given their fields afterwards.
 */
#include "game/scenes/map_scene.h"

#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_theme.h"
#include "game/audio/sound.h"
#include "game/dialogs/dialog_controller.h"
#include "game/dialogs/dialog_layer.h"
#include "game/level_dialogs/level_dialog_templates.h"
#include "game/map/map_art.h"
#include "game/map/map_backdrop.h"
#include "game/map/map_controller.h"
#include "game/map/map_layout.h"
#include "game/map/map_level_button.h"
#include "game/map/map_scenery.h"
#include "game/map/map_star_effect.h"
#include "game/progress/currency_ballance.h"
#include "game/scene_flow/scene_persistent.h"
#include "game/scenes/scene_ids.h"
#include "game/scenes/scene_kit.h"
#include "game/screen/canvas_refiner.h"
#include "game/services/daily_rewards_dialog_template.h"
#include "game/services/integration_daily_rewards.h"
#include "game/services/integration_timed_rewards.h"
#include "game/ui/button_open_dialog.h"
#include "game/ui/buttons_cbutton.h"
#include "game/ui/buttons_goto_scene.h"

namespace zindra {

namespace {

using engine::Vec2;

constexpr engine::Color kNumberColour = engine::Color::Hex(0x4a2b1e);
constexpr engine::Color kLockedNumberColour = engine::Color::Hex(0x262a3c, 0.8f);

// Used for both the empty slots and the lit stars. Raycasts are off, so a mark never takes a tap
// meant for the button it belongs to.
engine::GameObject& StarMark(engine::Transform& parent, const std::string& name, Vec2 at, const engine::UiSprite& look) {
  engine::UiImage& image = engine::Ui::MakeImage(parent, name, look, {42, 42});
  image.rectTransform().anchoredPosition = at;
  image.raycastTarget = false;
  return image.gameObject();
}

// `level` counts from 1 and gives the object's name, its place on the trail and the printed
// number. The root carries the components; the stone, number and stars are its children.
void AddLevelButton(engine::Transform& parent, int level) {
  engine::RectTransform& rect = engine::Ui::MakeElement(parent, "Level " + std::to_string(level), {});
  // Anchored to the parent's bottom left corner with the pivot in the middle, so the position set
  // next is where the centre of the stone lands, measured up and right from that corner.
  rect.SetAnchor({0, 0}, {0.5f, 0.5f}, {MapLayout::kStoneSize, MapLayout::kStoneSize});
  rect.anchoredPosition = MapLayout::StonePosition(level);
  engine::GameObject& root = rect.gameObject();

  engine::UiImage& stone = engine::Ui::MakeImage(root.transform(), "Stone", MapArt::Stone(),
                                                 {MapLayout::kStoneSize, MapLayout::kStoneSize});
  auto& button = root.AddComponent<engine::Button>();
  button.targetGraphic = stone;
  // White leaves the picture's colours as they are: a locked stone has a sprite of its own and
  // must not be tinted on top of that.
  button.disabledTint = engine::Color::White();

  engine::RectTransform& numberRect = engine::Ui::MakeElement(root.transform(), "Number", {90, 70});
  numberRect.anchoredPosition = {0, 6};
  engine::Text& number = engine::Ui::MakeLabel(numberRect.transform(), std::to_string(level), 50, kNumberColour, true);
  number.wrap = false;
  number.shrinkToFit = true;
  number.effect = engine::Text::Effect::Shadow;
  number.effectColor = engine::Color::Hex(0xfff4dc, 0.6f);
  number.effectDistance = -2;

  // Holds both looks of the stone, open and locked. The stone and number above were made with the
  // open look, so the two sets must be kept in step.
  auto& look = root.AddComponent<CButton>();
  look.image = stone;
  look.text = number;
  look.activeSprite = MapArt::Stone();
  look.inactiveSprite = MapArt::StoneLocked();
  look.activeTextColor = kNumberColour;
  look.inactiveTextColor = kLockedNumberColour;

  engine::RectTransform& stars = engine::Ui::MakeElement(root.transform(), "Stars", {140, 50});
  stars.anchoredPosition = {0, -72};
  const Vec2 places[3] = {{-42, 4}, {0, -6}, {42, 4}};
  // The slots are made before the stars that share their places, so a lit star lies over its empty
  // slot and an unearned one leaves the slot showing.
  for (const Vec2& at : places) StarMark(stars.transform(), "Slot", at, engine::UiArt::StarEmpty());
  auto& levelButton = root.AddComponent<LevelButton>();
  levelButton.stars = stars.gameObject();
  levelButton.star1 = StarMark(stars.transform(), "Star1", places[0], engine::UiArt::Star());
  levelButton.star2 = StarMark(stars.transform(), "Star2", places[1], engine::UiArt::Star());
  levelButton.star3 = StarMark(stars.transform(), "Star3", places[2], engine::UiArt::Star());
  // Each star is off on its own and the whole row is off as well, so showing a star takes two
  // steps: switching on the row and then the star.
  for (auto* star : {levelButton.star1.get(), levelButton.star2.get(), levelButton.star3.get()}) star->SetActive(false);
  stars.gameObject().SetActive(false);
  levelButton.starEffect = {kMapStarEffectTemplate};
  levelButton.levelText = number;
}

// Borrowed pointers into the scene's object tree, valid only while those objects exist.
struct MapView {
  engine::RectTransform* content = nullptr;
  engine::GameObject* levelButtons = nullptr;
};

// Nesting matters here: the screen holds the view, the view holds the content, and the content
// holds the buttons, so stones and backdrop scroll together.
MapView AddMap(SceneKit::SceneCanvas& ui, int levelCount) {
  // The view is the play area; the content hangs past it on taller screens, so the map
  // fills them, while the scrolling keeps to the play area the map was laid out for.
  engine::RectTransform& screen = *ui.screen;
  // An invisible image over the whole screen gives the scroll view something to be dragged by,
  // also where there is no stone and outside the 720 x 1280 view.
  auto& dragArea = screen.gameObject().AddComponent<engine::UiImage>();
  dragArea.color = engine::Color::Clear();
  engine::RectTransform& view = engine::Ui::MakeElement(screen.transform(), "View", {720, 1280});
  view.gameObject().AddComponent<CanvasRefiner>();
  auto& scroll = screen.gameObject().AddComponent<engine::ScrollView>();
  scroll.viewport = view;
  scroll.vertical = true;
  scroll.horizontal = false;

  // The number of levels decides the scenery, and the scenery the height of the content, so a
  // longer trail makes a taller map.
  const MapScenery scenery = MapBackdrop::SceneryFor(levelCount);
  const float height = scenery.contentHeight;
  engine::RectTransform& content = engine::Ui::MakeElement(view.transform(), "Content", {MapLayout::kWidth, height});
  // Anchor and pivot are both at the bottom centre, so the content's bottom edge is its zero and
  // extra height grows upwards, leaving the first stones where they are.
  content.SetAnchor({0.5f, 0}, {0.5f, 0}, {MapLayout::kWidth, height});
  scroll.content = content;

  auto& backdrop = content.gameObject().AddComponent<MapBackdrop>();
  backdrop.content = content;
  backdrop.viewport = view;
  backdrop.scenery = scenery;

  engine::RectTransform& buttons = engine::Ui::MakeElement(content.transform(), "LevelButtons", {});
  // Filling the content makes this object's bottom left corner the same as the content's, which is
  // the corner the stone positions are measured from.
  buttons.Stretch();
  buttons.pivot = {0, 0};
  // With no level files the loop does not run, and the map comes up without stones.
  for (int level = 1; level <= levelCount; ++level) AddLevelButton(buttons.transform(), level);
  return {&content, &buttons.gameObject()};
}

// `at` is the offset of the rectangle's centre from the anchor corner, because the pivot is in the
// middle. A right-hand corner therefore needs a negative x, and a top one a negative y.
engine::RectTransform& TopCorner(engine::Transform& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 at) {
  engine::RectTransform& rect = engine::Ui::MakeElement(parent, name, size);
  rect.SetAnchor(anchor, {0.5f, 0.5f}, size);
  rect.anchoredPosition = at;
  return rect;
}

// A slot is the parent of its button, so switching the slot off takes the button with it. Only the
// feedback and more-games slots are kept, as the controller is given just those two.
struct TopBar {
  engine::Button* shop = nullptr;
  engine::Button* rate = nullptr;
  engine::Button* feedback = nullptr;
  engine::Button* more = nullptr;
  engine::GameObject* feedbackSlot = nullptr;
  engine::GameObject* moreSlot = nullptr;
};

// The map's strip over the whole height of the screen. The top bar keeps to it: a screen
// wider than the map (a tablet, a desktop window) has its corners off the map, out in
// the dark beside it, while on a phone the strip is the screen and nothing moves.
engine::RectTransform& AddMapStrip(engine::RectTransform& screen) {
  // A height of 0 is added to the span between the anchors, so the strip is exactly as tall as the
  // screen while its width stays fixed.
  engine::RectTransform& strip = engine::Ui::MakeElement(screen.transform(), "MapStrip", {MapLayout::kWidth, 0});
  strip.anchorMin = {0.5f, 0};
  strip.anchorMax = {0.5f, 1};
  return strip;
}

TopBar AddTopBar(engine::RectTransform& strip) {
  TopBar bar;
  // Centred 150 from the left and 236 wide, the pill covers 32 to 268 of the strip. The leftmost
  // icon on the other side starts 290 + 48 = 338 from the right edge, which sets how narrow the
  // strip may get.
  engine::RectTransform& pill = TopCorner(strip.transform(), "Rubies", {0, 1}, {236, 84}, {150, -70});
  engine::UiImage& panel = engine::Ui::MakeImage(pill.transform(), "Panel", engine::UiArt::DarkPanel(), {236, 84});
  bar.shop = &pill.gameObject().AddComponent<engine::Button>();
  bar.shop->targetGraphic = panel;
  engine::UiImage& ruby = engine::Ui::MakeImage(pill.transform(), "Ruby", MapArt::Ruby(), {64, 64});
  ruby.rectTransform().anchoredPosition = {-78, 2};
  ruby.raycastTarget = false;
  engine::RectTransform& amount = engine::Ui::MakeElement(pill.transform(), "Balance", {110, 60});
  amount.anchoredPosition = {4, 0};
  // Left empty here; the `CurrencyBallance` added to the same object below is there to supply the
  // amount.
  engine::Text& text = engine::Ui::MakeLabel(amount.transform(), "", 38, engine::UiTheme::kCream, true);
  text.wrap = false;
  text.shrinkToFit = true;
  text.gameObject().AddComponent<CurrencyBallance>();
  engine::UiImage& plusFace = engine::Ui::MakeImage(pill.transform(), "Plus", engine::UiArt::Circle(), {52, 52});
  plusFace.rectTransform().anchoredPosition = {90, 0};
  plusFace.color = engine::UiTheme::kCheck;
  plusFace.raycastTarget = false;
  engine::UiImage& plus = engine::Ui::MakeImage(plusFace.transform(), "Icon", MapArt::Plus(), {28, 28});
  plus.raycastTarget = false;

  // The three icons are 96 wide and their centres 110 apart, which leaves 14 between neighbours.
  // `slotOut` may be null when nobody needs the slot.
  auto icon = [&](const char* name, const engine::UiSprite& sprite, engine::ButtonStyle style, float x,
                  engine::GameObject** slotOut) {
    engine::RectTransform& slot = TopCorner(strip.transform(), name, {1, 1}, {96, 96}, {x, -70});
    if (slotOut) *slotOut = &slot.gameObject();
    return &SceneKit::MakeIconButton(slot.transform(), name, sprite, style, 96);
  };
  bar.rate = icon("Rate", engine::UiArt::Star(), engine::ButtonStyle::Primary, -70, nullptr);
  bar.feedback = icon("Feedback", MapArt::Envelope(), engine::ButtonStyle::Secondary, -180, &bar.feedbackSlot);
  bar.more = icon("More", MapArt::MoreGames(), engine::ButtonStyle::Neutral, -290, &bar.moreSlot);

  // Under the balance, where the rubies it hands out land.
  engine::RectTransform& prizes = TopCorner(strip.transform(), "DailyPrizes", {0, 1}, {96, 96}, {80, -180});
  engine::Button& calendar =
      SceneKit::MakeIconButton(prizes.transform(), "DailyPrizes", MapArt::Sparkle(), engine::ButtonStyle::Danger, 96);
  auto& opens = calendar.gameObject().AddComponent<ButtonOpenDialog>();
  opens.dialogType = DialogType::DailyRewards;
  return bar;
}

// `call` is a pointer to a `MapController` method. Pass false for `clicks` when that method
// already plays the button sound, or it would be heard twice.
template <class Call>
void OnClick(engine::Button* button, MapController& map, Call call, bool clicks = true) {
  // The handler keeps a `Ref` and looks the controller up at each click, so a click that comes
  // when it is gone does nothing. The sound is likewise skipped when there is no `Sound`.
  engine::Ref<MapController> target = map;
  button->onClick.Subscribe([target, call, clicks] {
    if (MapController* controller = target.get()) {
      if (clicks && Sound::instance) Sound::instance->PlayButton();
      (controller->*call)();
    }
  });
}

}  // namespace

void BuildMapScene(engine::Scene& scene, const std::filesystem::path& levelsDir) {
  // Must come first and last until the end of the function: Awake of the components below waits
  // for it, so the controller finds the fields that are set after it is added.
  SceneKit::BuildScope scope(scene);
  SceneKit::MakeCamera(scene, MapScenery::kSurround);
  SceneKit::SceneCanvas ui = SceneKit::MakeCanvas(scene, "Canvas", 0);
  MapView map = AddMap(ui, CountLevelFiles(levelsDir));
  TopBar bar = AddTopBar(AddMapStrip(*ui.screen));
  DialogLayer dialogs = MakeDialogLayer(scene);
  // The array is indexed by `DialogType`, so each template has to sit at its own type's place for
  // `ButtonOpenDialog` on the prize button and the shop to find the right dialog.
  dialogs.controller->baseDialogs[static_cast<size_t>(DialogType::Shop)] = {LevelDialogTemplates::kShop};
  dialogs.controller->baseDialogs[static_cast<size_t>(DialogType::DailyRewards)] = {kDailyRewardsDialogTemplate};

  engine::GameObject& controllers = scene.CreateObject("SceneControllers");
  auto& back = controllers.AddComponent<GotoScene>();
  back.sceneIndex = SceneIds::kStart;
  back.useScreenFader = true;
  back.useKeyCode = true;
  back.keyCode = engine::Key::Back;
  // The calendar's claims turn into rubies (and the timed prize into a log line) while
  // the map, where they are claimed, is up.
  controllers.AddComponent<IntegrationDailyRewards>();
  controllers.AddComponent<IntegrationTimedRewards>();
  auto& controller = controllers.AddComponent<MapController>();
  // Names the template of the persistent services, which `RegisterSceneTemplates` must have
  // registered before this scene is built.
  controller.donotDestroyOnLoad = {DonotDestroyOnLoad::kTemplateName};
  controller.sceneName = SceneIds::kMapName;
  controller.music = Music::Type::Home;
  controller.levelButtons = map.levelButtons;
  controller.content = map.content;
  controller.More = bar.moreSlot;
  controller.Feedback = bar.feedbackSlot;
  // Opening the shop on its boosters tab clicks already.
  OnClick(bar.shop, controller, &MapController::OpenShop, false);
  OnClick(bar.rate, controller, &MapController::OpenRateMe);
  OnClick(bar.feedback, controller, &MapController::SendMail);
  OnClick(bar.more, controller, &MapController::MoreGame);
}

}  // namespace zindra
