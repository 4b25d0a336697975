#pragma once

namespace zindra {

// Which dialog a scene's controller makes; the number is the index of its template in
// that controller, so one number can stand for different dialogs in different scenes.
enum class DialogType {
  QuitGame = 0,
  Pause = 1,
  Settings = 2,
  YesNo = 3,
  Ok = 4,
  Shop = 5,
  InviteFriends = 6,
  PromoteQuit = 7,
  Complete = 8,
  Rate = 9,
  // The daily-prize calendar, opened from the map.
  DailyRewards = 10,
};
inline constexpr int kDialogTypeCount = 11;

// How a new dialog treats the one already in front.
enum class DialogShow {
  // The new one is thrown away unshown when another is open.
  DONT_SHOW_IF_OTHERS_SHOWING = 0,
  // The open one closes (animated); the usual choice.
  REPLACE_CURRENT = 1,
  // The open one is hidden at once and comes back when the new one closes.
  STACK = 2,
  // Brings back the dialog on top of the stack; the controller's own step.
  SHOW_PREVIOUS = 3,
  // The new one opens on top and the open one stays visible under it.
  OVER_CURRENT = 4,
};

}  // namespace zindra
