/*
 * Builds two pieces of the level display: the score bar with its star marks, and the compliment
 * word. The bar is attached to the scene's ScoreNumber, found or created first, and its marks are
 * laid out from the bar's own target fractions. The compliment gets a world-space text as its
 * label.
 */
#include "game/level/hud.h"

#include "engine/render/fonts.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_art.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/ui_image.h"
#include "game/art/sorting_orders.h"
#include "game/level/c_progress.h"
#include "game/level/compliment.h"
#include "game/level/score_number.h"

namespace zindra {

namespace {

constexpr float kStarSize = 40;

ScoreNumber& SceneScore(engine::Scene& scene) {
  if (ScoreNumber::instance) return *ScoreNumber::instance;
  return scene.CreateObject("ScoreNumber").AddComponent<ScoreNumber>();
}

}  // namespace

CProgress& AddScoreBar(engine::Scene& scene, engine::Transform& parent, engine::Vec2 size) {
  ScoreNumber& score = SceneScore(scene);
  // An existing bar component is kept, with its targets, and only its visuals are wired anew.
  CProgress* bar = score.progress.get();
  if (!bar) {
    bar = &score.gameObject().AddComponent<CProgress>();
    score.progress = bar;
  }
  engine::UiImage& fill = engine::Ui::MakeProgressBar(parent, size, 0);
  bar->BarProgress = &fill;
  // The track is the fill's parent; the marks sit on it at their fractions.
  engine::Transform& track = *fill.transform().parent();
  // Rebuilt in the order of targetsPercent, so a star's index matches its target's index.
  bar->stars.clear();
  for (float fraction : bar->targetsPercent) {
    // Offsets count from the track's centre: on a 360 wide bar, fraction 0.25 gives (0.25 - 0.5) *
    // 360 = -90.
    const engine::Vec2 at{(fraction - 0.5f) * size.x, 0};
    engine::UiImage& empty = engine::Ui::MakeImage(track, "StarMark", engine::UiArt::StarEmpty(), {kStarSize, kStarSize});
    empty.rectTransform().anchoredPosition = at;
    empty.raycastTarget = false;
    // A child of the empty mark, so it lies on top of it and can be switched on without moving
    // anything.
    engine::UiImage& lit = engine::Ui::MakeImage(empty.transform(), "Lit", engine::UiArt::Star(), {kStarSize, kStarSize});
    lit.raycastTarget = false;
    lit.gameObject().SetActive(false);
    bar->stars.emplace_back(&lit.gameObject());
  }
  return *bar;
}

Compliment& AddComplimentDisplay(engine::Scene& scene, engine::Vec3 position) {
  engine::GameObject& object = scene.CreateObject("Compliment");
  object.transform().SetPosition(position);
  auto& word = object.AddComponent<engine::TextRenderer>();
  word.font = engine::Fonts::Bold();
  word.fontSize = 0.7f;
  word.color = engine::Color::Hex(0xffe08a);
  word.sortingOrder = SortOrder::kText;
  Compliment& compliment = object.AddComponent<Compliment>();
  // Only the label is wired; sRenderer stays unset, which is enough because either one shows a
  // compliment.
  compliment.label = &word;
  return compliment;
}

}  // namespace zindra
