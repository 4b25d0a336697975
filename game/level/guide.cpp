/*
 * Shows and hides one hint panel and keeps a stored done flag for its kind. Show raises the panel
 * and, unless the delay is kNeverHide, schedules Done; Done hides it and writes the flag. Show
 * does not look at the flag, so skipping a finished hint is up to the caller, through IsDone.
 */
#include "game/level/guide.h"

#include <string>

#include "engine/ui/text.h"
#include "engine/scene/game_object.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"

namespace zindra {

namespace {
// Invoke and CancelInvoke must use the same key, or the pending countdown is not found.
constexpr const char* kAutoHide = "Done";
}

void Guide::Show() {
  if (content) content->SetActive(true);
  // Showing again restarts the countdown rather than adding a second one.
  CancelInvoke(kAutoHide);
  if (autoHideAfterTime != kNeverHide) Invoke(kAutoHide, autoHideAfterTime, [this] { Done(); });
}

void Guide::Done() {
  // After an early dismissal a countdown left pending would run Done again and store the flag a
  // second time.
  CancelInvoke(kAutoHide);
  if (content) content->SetActive(false);
  SetDone(type, true);
}

void Guide::SetMessage(std::string_view message) {
  if (messageText) messageText->text = std::string(message);
}

void Guide::SetDone(Type type, bool isDone) { CPlayerPrefs::SetBool(PrefKeys::GuideDone(TypeName(type)), isDone); }

bool Guide::IsDone(Type type) { return CPlayerPrefs::GetBool(PrefKeys::GuideDone(TypeName(type)), false); }

std::string_view Guide::TypeName(Type type) {
  switch (type) {
    case Type::SwitchBalls: return "SwitchBalls";
    case Type::TipSkipBall: return "TipSkipBall";
    case Type::TipSwitchBalls: return "TipSwitchBalls";
    case Type::BeatBoss2: return "BeatBoss2";
    case Type::HiddenBall: return "HiddenBall";
    case Type::IceCover: return "IceCover";
    case Type::ProtectCover: return "ProtectCover";
    case Type::BlackBall: return "BlackBall";
    case Type::CreatureBall: return "CreatureBall";
    case Type::NumberBall: return "NumberBall";
    case Type::ColourChangingBall: return "ColourChangingBall";
    case Type::Shield: return "Shield";
    case Type::TwoPointSpot: return "TwoPointSpot";
    case Type::Flower: return "Flower";
    case Type::StandingStone: return "StandingStone";
    case Type::FrogMouth: return "FrogMouth";
    case Type::PearlShell: return "PearlShell";
    case Type::SlidingCannon: return "SlidingCannon";
  }
  // Reached only by a value outside the enumeration; such values would share one settings key.
  return "Unknown";
}

}  // namespace zindra
