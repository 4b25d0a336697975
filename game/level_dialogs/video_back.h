#pragma once

#include "game/dialogs/dialog_yes_no.h"
#include "game/level_dialogs/pause_dialog_play.h"

namespace zindra {

// The continue offer after a loss: continue by a rewarded video or for kContinuePrice
// rubies (the chains roll back), skip the level for 30, replay, or give up and see the
// result. A refusal for want of rubies opens the shop (see ShopLink).
class VideoBack : public PlayPausingDialog<YesNoDialog> {
 public:
  static constexpr int kContinuePrice = 6;

  // The last one created.
  static inline VideoBack* instance = nullptr;

  // The level being played, read on the first frame.
  int levelskip = 0;
  // The video offer's button is a RewardedButton; its reward comes back here.
  void WatchVideo();
  // The video was watched: play resumes with the chains rolling back. False, doing
  // nothing, when the offer is closing or its level is gone.
  bool ContinueAfterVideo();
  void RubiesClick();
  void SkipLevelClick();
  // Give up: the result of the loss.
  void DongOver();
  void ReplayClick();
  void ClosePopUp();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OpenShopForRubies();
};

}  // namespace zindra
