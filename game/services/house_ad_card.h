#pragma once

#include <functional>
#include <optional>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/progress/promote.h"
#include "game/services/house_ad_card_look.h"

namespace zindra {

struct HouseAdCardOptions {
  enum class Kind { Rewarded, Interstitial, AppOpen };
  Kind kind = Kind::Rewarded;
  // How long the card runs, in real (unscaled) seconds.
  float seconds = 5;
  // Shown instead of the game's own showcase when set: a promoted app (game/progress/promote.h)
  // whose picture is in the picture cache. One whose picture is not there (or does not
  // decode) gets the showcase, so a card always has something to show.
  std::optional<Promote> promotion;
};

struct HouseAdCardEvents {
  std::function<void()> shown;                    // the card is up (first frame)
  std::function<void()> clicked;                  // the player tapped its call to action
  std::function<void(bool watchedToEnd)> closed;  // the card went away (exactly once)
};

// A full-screen ad made from the game's own content, over every canvas of the scene and
// the screen fader, swallowing every tap and the back key while it is up. The game stands
// still under it (the time scale is 0 until it closes); the card runs on real time.
//
// Rewarded: "Reward in N" counts down with a draining bar; the cross closes it at any time,
// early with closed(false) (a line under the countdown says the reward is lost). When the
// countdown ends it says "Reward earned!" and waits for the player: "Collect", the cross or
// the back key close it with closed(true). It does not close by itself, so the player sees
// that the reward was earned before the game moves on.
// Interstitial and app-open: "Skip in N" counts down, then "Skip" (interstitial) or
// "Continue to game" (app-open) and the cross appear; closing then reports closed(true).
// Until then the back key is taken but does nothing, as it cannot skip yet.
// The call to action: the showcase's "Play" raises clicked and the card stays; a
// promotion's "Install" raises clicked and opens the promoted app's store page.
class HouseAdCard : public engine::Component {
 public:
  // Opens a card over everything in the active scene; it survives scene loads and destroys
  // itself when closed. Null when no engine/scene is running, or while another card is up
  // (its events are then never raised).
  static HouseAdCard* Open(const HouseAdCardOptions& options, HouseAdCardEvents events);
  static inline HouseAdCard* showing = nullptr;  // the card up now, if any

  // The close button, the back key, or the end of an app-open/interstitial skip. Raises
  // closed once; later calls do nothing.
  void Close();

  const HouseAdCardOptions& options() const { return options_; }
  // Seconds of the countdown still to run (0 once it has finished).
  float secondsLeft() const { return secondsLeft_; }
  bool countdownFinished() const { return secondsLeft_ <= 0; }
  // Whether the card can be closed now: a rewarded one always, the others after the countdown.
  bool canClose() const;
  // Whether the promotion is shown (else the game's own showcase).
  bool showsPromotion() const { return look_.showsPromotion; }
  const HouseAdCardLook& look() const { return look_; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  void TakeBackKey();
  void CallToAction();
  void Refresh();
  // The closing work shared by Close and a card destroyed some other way.
  void Finish();

  HouseAdCardOptions options_;
  HouseAdCardEvents events_;
  HouseAdCardLook look_;
  float secondsLeft_ = 0;
  float previousTimeScale_ = 1;
  bool finished_ = false;
  engine::Event<>::Token inputToken_ = 0;
};

}  // namespace zindra
