#pragma once

#include "engine/time/timer.h"
#include "game/core/game_state.h"

namespace zindra {

// A dialog that stops play while it is up. Play pauses kPauseDelay seconds after the
// dialog's first frame (unless it is closing by then, so a quick close never leaves the
// game paused) and every way out lets it run again, the back key included. A dialog
// handing over to another one that pauses play keeps the pause through the change, so
// the chains do not roll on toward the hole in between.
template <class Base>
class PlayPausingDialog : public Base {
 public:
  static constexpr float kPauseDelay = 0.5f;

  // Lets play run again.
  void CloseDialog() { GameState::pauseGame = false; }

 protected:
  // Call from the first frame.
  void PausePlaySoon() {
    engine::Timer::Schedule(*this, kPauseDelay, [this] {
      if (!this->IsClosing()) GameState::pauseGame = true;
    });
  }
  // Before showing the dialog that takes over from this one.
  void KeepPauseOnClose() { keepPause_ = true; }

  void OnClosing() override {
    Base::OnClosing();
    if (!keepPause_) CloseDialog();
  }

 private:
  bool keepPause_ = false;
};

}  // namespace zindra
