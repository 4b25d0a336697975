#pragma once

#include <array>

#include "engine/scene/ref.h"
#include "game/dialogs/dialog.h"
#include "game/services/daily_rewards.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine

namespace zindra {

// The daily-prize calendar: the seven days with their rubies, the claimed ones ticked,
// today's highlighted while it can be claimed, and the timed prize with its countdown.
class DailyRewardsDialog : public Dialog {
 public:
  struct DayCard {
    engine::Ref<engine::UiImage> glow;  // behind today's card while it can be claimed
    engine::Ref<engine::GameObject> tick;
  };
  std::array<DayCard, DailyRewards::kDays> days;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> timedButton;
  engine::Ref<engine::Text> timedText;

  void Start() override;
  void Update() override;
  void OnClaimClick();
  void OnTimedClick();

 private:
  void Refresh();
  void ShowCountdown();
  // The calendar day the cards were last drawn for: at midnight they are drawn again.
  double drawnForDay_ = 0;
};

}  // namespace zindra
