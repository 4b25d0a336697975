/*
 * Sends clicks and key presses to scene loading, the rating call or the web page opener. The
 * button classes run MyButton::OnClick first, so the sound is requested before the scene starts to
 * change.
 */
#include "game/ui/buttons_goto_scene.h"

#include "engine/engine.h"
#include "game/dialogs/dialog_controller.h"
#include "game/progress/c_utils.h"
#include "game/progress/feedback_settings.h"
#include "game/scene_flow/scene_loading.h"
#include "game/ui/address_opener.h"

namespace zindra {

bool KeyPressedWithoutDialog(engine::Key key) {
  if (!engine::Engine::Get().input().KeyPressed(key)) return false;
  // A scene without a dialog controller counts as having no dialog open.
  return !(DialogController::instance && DialogController::instance->IsDialogShowing());
}

void GotoScene::LoadScene() { SceneLoading::LoadScene(sceneIndex, useScreenFader); }

void GotoScene::Update() {
  if (useKeyCode && KeyPressedWithoutDialog(keyCode)) LoadScene();
}

void ButtonGotoScene::OnClick() {
  MyButton::OnClick();
  SceneLoading::LoadScene(sceneIndex, useScreenFader);
}

void ButtonGotoScene::Update() {
  // The key goes through OnClick, so it sounds like a click; GotoScene's key loads silently.
  if (useKeyCode && KeyPressedWithoutDialog(keyCode)) OnClick();
}

void ButtonPlay::OnClick() {
  MyButton::OnClick();
  SceneLoading::LoadScene(gotoIndex, useScreenFader);
}

void ButtonRate::OnClick() {
  MyButton::OnClick();
  CUtils::RateGame();
}

void ButtonMoreGames::OnClick() {
  MyButton::OnClick();
  OpenAddressForPlayer(FeedbackSettings::kMoreGamesAddress);
}

}  // namespace zindra
