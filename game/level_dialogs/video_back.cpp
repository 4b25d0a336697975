/*
 * Carries out the choices of the continue offer. Paying with rubies or watching a video rolls the
 * chains back and resumes play, while too few rubies, for continuing or for skipping, leads to the
 * shop with the pause kept. The handlers ignore taps once the dialog is closing, so a double tap
 * cannot pay twice.
 */
#include "game/level_dialogs/video_back.h"

#include "engine/core/log.h"
#include "game/audio/sound.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/main_controller.h"
#include "game/level_dialogs/complete_dialog_skip.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/level_dialogs/video_back_shop_link.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/scene_flow/scene_loading.h"
#include "game/services/rewarded_button.h"

namespace zindra {

void VideoBack::Awake() {
  PlayPausingDialog::Awake();
  instance = this;
}

void VideoBack::OnDestroy() {
  // A newer offer may already have taken the place, so only the current holder clears it.
  if (instance == this) instance = nullptr;
  PlayPausingDialog::OnDestroy();
}

void VideoBack::Start() {
  PlayPausingDialog::Start();
  levelskip = LevelController::GetCurrentLevel();
  PausePlaySoon();
}

// The video carries this offer with it, so its reward continues this level and no
// other, and a video that ends unrewarded leaves nothing behind.
void VideoBack::WatchVideo() {
  if (IsClosing()) return;
  if (RewardedButton::instance)
    RewardedButton::instance->OnClick({.fromContinueOffer = true, .continueOffer = this});
  else if (Sound::instance)
    Sound::instance->PlayButton();
}

bool VideoBack::ContinueAfterVideo() {
  // Checked again here because time passes while the video runs, and the offer or its level may
  // have gone.
  if (IsClosing() || !MainController::instance) return false;
  CloseDialog();
  MainController::instance->BackwardADS();
  Close();
  return true;
}

void VideoBack::RubiesClick() {
  if (IsClosing()) return;
  if (Sound::instance) Sound::instance->PlayButton();
  // 6 rubies are enough; 5 open the shop.
  if (CurrencyController::GetBalance() < kContinuePrice) {
    OpenShopForRubies();
    return;
  }
  // Tested before the debit, so no rubies are taken when there is no level to continue.
  if (!MainController::instance) {
    engine::Log::Warning("the continue offer has no level to continue");
    return;
  }
  CurrencyController::DebitBalance(kContinuePrice);
  MainController::instance->BackwardADS();
  CloseDialog();
  Close();
}

void VideoBack::SkipLevelClick() {
  if (IsClosing()) return;
  if (Sound::instance) Sound::instance->PlayButton();
  // A refused purchase is treated as a lack of rubies. The level was read in Start, so that is the
  // one skipped.
  if (!SkipOffer::Buy(levelskip)) {
    OpenShopForRubies();
    return;
  }
  Close();
}

void VideoBack::DongOver() {
  if (IsClosing()) return;
  if (Sound::instance) Sound::instance->PlayButton();
  Close();
  if (MainController::instance) MainController::instance->OnComplete();
}

void VideoBack::ReplayClick() {
  if (IsClosing()) return;
  CloseDialog();
  SceneLoading::ReloadScene(true);
  if (Sound::instance) Sound::instance->PlayButton();
  Close();
}

void VideoBack::ClosePopUp() {
  if (IsClosing()) return;
  if (Sound::instance) Sound::instance->PlayButton();
  Close();
}

void VideoBack::OpenShopForRubies() {
  ShopLink::Say(ShopLink::kNotEnoughRubies);
  ShopLink::SetBuyRubi(ShopLink::kFromContinueOffer);
  ShopDialog* shop = ShopLink::NewShopForRubies();
  // Without a shop this offer stays up, and the pause mark is not set, so a later close still lets
  // play run.
  if (!shop) return;
  // Set before the replacement, which closes this dialog and would otherwise unpause the game.
  KeepPauseOnClose();
  DialogController::instance->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
}

}  // namespace zindra
