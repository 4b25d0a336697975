/*
 * Sets up one stone from its sibling index and the saved progress, then handles accepted and
 * refused clicks. Start decides the look once: with level 4 unlocked, stones 1 to 3 show stars, 4
 * gets the glow and 5 upwards are locked. The parent must therefore hold the stones in level
 * order, with nothing before or between them.
 */
#include "game/map/map_level_button.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/sound.h"
#include "game/dialogs/toast.h"
#include "game/map/locked_stone.h"
#include "game/progress/level_controller.h"
#include "game/scene_flow/scene_loading.h"
#include "game/ui/buttons_cbutton.h"

namespace zindra {

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
  if (object) object->SetActive(visible);
}

}  // namespace

void LevelButton::Start() {
  MyButton::Start();
  if (button) {
    engine::Ref<LevelButton> self = this;
    lockedClickToken_ = button->onRefusedClick.Subscribe([self] {
      if (self) self->OnLockedClick();
    });
  }
  // Taken at the start, before a shake has moved the stone, so a tap during a shake still has the
  // true place to return to.
  if (auto* rect = GetComponent<engine::RectTransform>()) restPlace_ = rect->anchoredPosition;
  level = transform().GetSiblingIndex() + 1;
  if (levelText) levelText->text = std::to_string(level);
  const int unlocked = LevelController::GetUnlockLevel();
  if (auto* look = GetComponent<CButton>()) look->SetActive(level <= unlocked);
  Show(stars, level < unlocked);
  if (level < unlocked) {
    const int earned = LevelController::GetNumStar(level, 1);
    Show(star1, earned >= 1);
    Show(star2, earned >= 2);
    Show(star3, earned >= 3);
  }
  if (level == unlocked && starEffect) {
    effect_ = engine::Instantiate(starEffect, transform().position() + engine::Vec3{0, 0, -1}, 0, &transform());
    // Drawn before the stone, so it glows around it rather than over it.
    if (effect_) effect_->transform().SetAsFirstSibling();
  }
}

void LevelButton::OnDestroy() {
  if (button && lockedClickToken_) button->onRefusedClick.Unsubscribe(lockedClickToken_);
  lockedClickToken_ = 0;
  MyButton::OnDestroy();
}

void LevelButton::OnClick() {
  MyButton::OnClick();
  // The level is stored before the load is requested, since the load call carries only the scene
  // number and a flag.
  LevelController::SetCurrentLevel(level);
  SceneLoading::LoadScene(kGameScene, true);
}

void LevelButton::OnLockedClick() {
  if (Sound::instance) Sound::instance->Play(Sound::Others::Locked);
  if (auto* rect = GetComponent<engine::RectTransform>()) LockedStone::Shake(*rect, restPlace_);
  // Repeated taps shake the stone and play the sound again, but the same message is not added
  // while it is showing or queued.
  const std::string why = LockedStone::Message(level, LevelController::GetUnlockLevel());
  if (Toast::instance && !Toast::instance->IsShowingOrQueued(why))
    Toast::instance->ShowMessage(why, kLockedMessageSeconds);
}

}  // namespace zindra
