#include "game/level_dialogs/video_back.h"

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/sound.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level/main_controller.h"
#include "game/level_dialogs/complete_dialog_skip.h"
#include "game/level_dialogs/shop_dialog.h"
#include "game/level_dialogs/video_back_shop_link.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/scene_flow/scene_loading.h"
#include "game/services/rewarded_video.h"

namespace zindra {

void VideoBack::Awake() {
  PlayPausingDialog::Awake();
  instance = this;
}

void VideoBack::OnDestroy() {
  if (instance == this) instance = nullptr;
  PlayPausingDialog::OnDestroy();
}

void VideoBack::Start() {
  PlayPausingDialog::Start();
  levelskip = LevelController::GetCurrentLevel();
  ShowVideoAvailability();
  PausePlaySoon();
}

void VideoBack::ShowVideoAvailability() {
  const RewardedVideo::Availability video = RewardedVideo::Query();
  if (videoLabel) videoLabel->text = video.available ? "Watch a video" : "No video";
  if (videoNote) videoNote->text = video.available ? "and the chain rolls back" : video.reason;
  // A video that cannot play is greyed out and takes no press.
  if (videoButton) videoButton->interactable = video.available;
}

// The flag that ties a reward to this offer is written only for a video that plays, so
// a refused video never leaves it behind for the next reward.
void VideoBack::WatchVideo() {
  if (IsClosing()) return;
  if (Sound::instance) Sound::instance->PlayButton();
  const RewardedVideo::Availability video = RewardedVideo::Query();
  if (!video.available) ShopLink::Say(video.reason);
}

void VideoBack::RubiesClick() {
  if (IsClosing()) return;
  if (Sound::instance) Sound::instance->PlayButton();
  if (CurrencyController::GetBalance() < kContinuePrice) {
    OpenShopForRubies();
    return;
  }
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
  if (!shop) return;
  KeepPauseOnClose();
  DialogController::instance->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
}

}  // namespace zindra
