#include "game/services/daily_rewards_dialog.h"

#include <cmath>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/audio/sound.h"
#include "game/progress/c_utils.h"
#include "game/services/timed_rewards.h"

namespace zindra {

void DailyRewardsDialog::Start() { Refresh(); }

namespace {
double CalendarDay() { return std::floor(CUtils::GetCurrentTime() / (24 * 60 * 60)); }
}  // namespace

// The countdown ticks every second, the timed prize opens while the dialog is up, and so
// does the next day at midnight.
void DailyRewardsDialog::Update() {
  if (CalendarDay() != drawnForDay_) {
    Refresh();
    return;
  }
  ShowCountdown();
}

void DailyRewardsDialog::OnClaimClick() {
  if (Sound::instance) Sound::instance->PlayButton();
  DailyRewards::Claim();
  Refresh();
}

void DailyRewardsDialog::OnTimedClick() {
  if (Sound::instance) Sound::instance->PlayButton();
  TimedRewards::Claim();
  Refresh();
}

void DailyRewardsDialog::Refresh() {
  drawnForDay_ = CalendarDay();
  const bool claimable = DailyRewards::IsClaimable();
  const int next = DailyRewards::NextDay();
  for (int day = 0; day < DailyRewards::kDays; ++day) {
    const DayCard& card = days[static_cast<size_t>(day)];
    if (card.tick) card.tick->SetActive(DailyRewards::IsClaimed(day));
    if (card.glow) card.glow->gameObject().SetActive(claimable && day == next);
  }
  if (claimButton) claimButton->interactable = claimable;
  ShowCountdown();
}

void DailyRewardsDialog::ShowCountdown() {
  const double left = TimedRewards::SecondsUntilClaimable();
  if (timedButton) timedButton->interactable = left <= 0;
  if (!timedText) return;
  if (left <= 0) {
    timedText->text = "Ready to open!";
    return;
  }
  // Never above the interval, so the hours fit in an int.
  const int seconds = static_cast<int>(std::ceil(left));
  auto twoDigits = [](int value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  timedText->text = "Opens in " + std::to_string(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" +
                    twoDigits(seconds % 60);
}

}  // namespace zindra
