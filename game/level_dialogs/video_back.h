#pragma once

#include "engine/scene/ref.h"
#include "game/dialogs/dialog_yes_no.h"
#include "game/level_dialogs/pause_dialog_play.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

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
  // The video offer: its label and the line under it say whether a video can be played,
  // and the button takes presses only when one can.
  engine::Ref<engine::Button> videoButton;
  engine::Ref<engine::Text> videoLabel;
  engine::Ref<engine::Text> videoNote;

  void WatchVideo();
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
  void ShowVideoAvailability();
  void OpenShopForRubies();
};

}  // namespace zindra
