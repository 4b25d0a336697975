/*
 * Sells boosters for rubies and hands the player back to the continue offer when that is where the
 * shop was opened from. Start settles what depends on the player and the screen, then subscribes
 * to booster changes, which keep the owned labels current after a purchase. Closing by button or
 * back key runs through DongShop, where the stored link value and returnToContinueOffer together
 * decide what comes next.
 */
#include "game/level_dialogs/shop_dialog.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/sound.h"
#include "game/dialogs/dialog_controller.h"
#include "game/level_dialogs/video_back.h"
#include "game/level_dialogs/video_back_shop_link.h"
#include "game/progress/corvane_utils.h"
#include "game/progress/currency_controller.h"
#include "game/progress/level_controller.h"
#include "game/services/rewarded_button.h"
#include "game/ui/tab_behaviour.h"

namespace zindra {

TabBehaviour* ShopDialog::tabs() const { return GetComponent<TabBehaviour>(); }

// 1024 x 768 gives 133.3, rounded to 133, and is narrow; 768 x 1024 gives 75 and is not. A size of
// zero or less answers false before the division.
bool ShopDialog::IsNarrowScreen(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  // nearbyint rounds halves to even in the default rounding mode.
  const auto hundredths = static_cast<long>(std::nearbyint(100.0 * width / height));
  return hundredths == 144 || hundredths == 143 || hundredths == 133 || hundredths == 134;
}

void ShopDialog::Start() {
  PlayPausingDialog::Start();
  levelads = LevelController::GetUnlockLevel();
  const bool adsOpen = levelads >= kFirstAdsLevel;
  if (adsOpen) {
    if (ads1) ads1->SetActive(true);
    if (ads2) ads2->SetActive(true);
  }
  if (adsLockedNote) adsLockedNote->SetActive(!adsOpen);
  PausePlaySoon();
  if (anim && IsNarrowScreen(engine::Screen::width(), engine::Screen::height())) {
    engine::Transform& window = anim->transform();
    const engine::Vec3 scale = window.localScale();
    // Multiplies the present x scale instead of setting it, so a window already scaled keeps its
    // proportions apart from the squeeze.
    window.SetLocalScale({scale.x * kNarrowScreenSqueeze, scale.y, scale.z});
  }

  for (int id = 0; id < kBoosterCount; ++id) ShowOwned(id);
  engine::Ref<ShopDialog> self = this;
  // The token is kept for OnDestroy, which ends the subscription; the Ref covers a call that finds
  // the dialog gone.
  boosterToken_ = Corvane::UtilsProgress::onBoosterNumberChanged.Subscribe([self](int id) {
    if (self) self->ShowOwned(id);
  });
}

void ShopDialog::OnDestroy() {
  Corvane::UtilsProgress::onBoosterNumberChanged.Unsubscribe(boosterToken_);
  PlayPausingDialog::OnDestroy();
}

// Ids outside the table are ignored, as the event hands over its id unchecked. A label that was
// not set is skipped.
void ShopDialog::ShowOwned(int boosterID) {
  if (boosterID < 0 || boosterID >= kBoosterCount) return;
  if (engine::Text* owned = ownedTexts[static_cast<size_t>(boosterID)].get())
    owned->text = "Owned: " + std::to_string(Corvane::UtilsProgress::GetBoosterNumber(boosterID));
}

// Buys one pack: for booster 1 that is 3 pieces for 10 rubies. The label is not touched here; it
// follows from onBoosterNumberChanged.
void ShopDialog::OnBuyBoosterClick(int boosterID) {
  if (IsClosing()) return;
  if (boosterID < 0 || boosterID >= kBoosterCount) {
    engine::Log::Warning("the shop sells no booster " + std::to_string(boosterID));
    return;
  }
  if (Sound::instance) Sound::instance->PlayButton();
  // A balance of exactly 10 is enough and drops to 0. With less, nothing is bought and the rubies
  // tab comes forward.
  if (CurrencyController::GetBalance() < BOOSTER_PRICE) {
    ShopLink::Say(ShopLink::kNotEnoughRubies);
    if (TabBehaviour* tabControl = tabs()) tabControl->SetCurrentTab(kRubiesTab);
    return;
  }
  // The boosters go into the store first: the debit then writes the file with both, so a
  // crash right after a purchase can never charge the rubies without the boosters.
  Corvane::UtilsProgress::ChangeBoosterNumber(boosterID, BOOSTER_NUMBERS[static_cast<size_t>(boosterID)]);
  CurrencyController::DebitBalance(BOOSTER_PRICE);
  ShopLink::Say(kBought);
}

void ShopDialog::VideoCoin() {
  if (IsClosing()) return;
  if (RewardedButton::instance)
    RewardedButton::instance->OnClick();
  else if (Sound::instance)
    Sound::instance->PlayButton();
}

void ShopDialog::DongShop() {
  if (IsClosing()) return;
  if (Sound::instance) Sound::instance->PlayButton();
  if (ShopLink::BuyRubi() == ShopLink::kFromContinueOffer) {
    // Cleared whoever opened the shop: a flag left from an earlier run, when the game
    // ended with this shop up, must not send a later shop to a continue offer.
    ShopLink::SetBuyRubi(0);
    // The stored value alone is not enough: this shop must also have been opened by the offer. If
    // no offer can be made, the shop simply closes.
    if (returnToContinueOffer) {
      if (VideoBack* offer = ShopLink::NewContinueOffer()) {
        // Must come before ShowDialog, since OnClosing reads the mark when this shop is replaced.
        KeepPauseOnClose();
        DialogController::instance->ShowDialog(offer, DialogShow::REPLACE_CURRENT);
        return;
      }
    }
  }
  Close();
}

void ShopDialog::OnBackKey() { DongShop(); }

}  // namespace zindra
