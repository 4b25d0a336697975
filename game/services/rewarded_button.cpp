/*
 * Keeps a rewarded-video button in step with the ads controller by checking it every frame, and
 * passes a click on to it.
 */
#include "game/services/rewarded_button.h"

#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/sound.h"

namespace zindra {

namespace {

constexpr const char* kLoadingNote = "A video is on its way...";
constexpr const char* kNoVideoNote = "No video is available right now.";

}  // namespace

void RewardedButton::Awake() { instance = this; }

void RewardedButton::OnDestroy() {
  // Another button may already have taken over instance in its own Awake; it must not be cleared
  // then.
  if (instance == this) instance = nullptr;
}

void RewardedButton::Start() {
  if (AdsController::Instance) AdsController::Instance->RequestAndLoadRewardedAd();
  ShowAvailability();
}

void RewardedButton::Update() { ShowAvailability(); }

void RewardedButton::ShowAvailability() {
  const AdsController* ads = AdsController::Instance;
  const bool ready = ads && ads->IsRewardedAdReady();
  if (button) button->interactable = ready;
  if (label) label->text = ready ? readyText : unavailableText;
  // Ready wins over loading, and loading over none; with no controller the text falls through to
  // kNoVideoNote.
  if (note) note->text = ready ? readyNote : ads && ads->IsRewardedAdLoading() ? kLoadingNote : kNoVideoNote;
}

void RewardedButton::OnClick(RewardContext context) {
  if (AdsController::Instance)
    AdsController::Instance->ShowRewardedAd(std::move(context));
  if (Sound::instance) Sound::instance->PlayButton();
}

}  // namespace zindra
