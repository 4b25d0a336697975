/*
 * Runs the result screen from the values set before it is shown. Start fixes the level number,
 * picks the visible blocks and starts the timed routines: the stars of a win after 0.7 s and the
 * score count after 2 s. The button handlers ignore a press while the dialog is closing, then play
 * the click, ask for a scene directly or through SkipOffer, and close.
 */
#include "game/level_dialogs/complete_dialog.h"

#include <algorithm>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/audio/sound.h"
#include "game/level_dialogs/complete_dialog_skip.h"
#include "game/progress/level_controller.h"
#include "game/scene_flow/scene_loading.h"
#include "game/services/ads_controller.h"

namespace zindra {

namespace {
void PlayButtonSound() {
  if (Sound::instance) Sound::instance->PlayButton();
}
}  // namespace

const char* CompleteDialog::StarAnimation(int stars) {
  if (stars <= 0) return nullptr;
  if (stars == 1) return "1 sao";
  if (stars == 2) return "2 sao";
  return "3 sao";
}

// Adding kScoreSteps - 1 before the division rounds it up: 1000 gives 1051 / 52 = 20, so the count
// takes 50 steps. Zero or less gives 1.
int CompleteDialog::ScoreStep(int finalScore) {
  return finalScore <= 0 ? 1 : (finalScore + kScoreSteps - 1) / kScoreSteps;
}

void CompleteDialog::Start() {
  levelskip = LevelController::GetCurrentLevel();
  Dialog::Start();
  SetTitle("Level " + std::to_string(levelskip) + (isWin ? " Complete!" : " Failed"));
  if (isWin) StartRoutine(ShowStars());
  StartRoutine(CountScore());
  if (complete) complete->SetActive(isWin);
  if (fail) fail->SetActive(!isWin);
  if (SkipLevel) SkipLevel->SetActive(!isWin);
  if (nextLevelButton) nextLevelButton->SetActive(hasNextLevel);
  if (lastLevelNote) lastLevelNote->SetActive(!hasNextLevel);
  if (AdsController::Instance) AdsController::Instance->HideBanner();
}

engine::Routine CompleteDialog::ShowStars() {
  co_await engine::WaitForSeconds(kStarDelay);
  const char* animation = StarAnimation(numStars);
  if (animation && TavelStar) TavelStar->SetAnimation(0, animation, false);
}

engine::Routine CompleteDialog::CountScore() {
  co_await engine::WaitForSeconds(kScoreDelay);
  const int step = ScoreStep(score);
  int count = 0;
  while (true) {
    // The cap makes the last step land on the score itself: 53 counts by 2 up to 52, then shows
    // 53. A score of 0 shows "0" once and still ends in the pulse.
    count = std::min(count + step, score);
    if (scoreText) scoreText->text = std::to_string(count);
    co_await engine::WaitForSeconds(kScoreStepSeconds);
    if (count >= score) break;
  }
  if (scoreAnim) scoreAnim->SetTrigger(kScoreDoneTrigger);
}

void CompleteDialog::SkipLevelCoin() {
  // Returning here keeps a second press during the closing from paying again.
  if (IsClosing()) return;
  PlayButtonSound();
  if (!SkipOffer::Buy(levelskip)) {
    if (BuyCoin) BuyCoin->text = kPleaseBuyCoin;
    return;
  }
  Close();
}

void CompleteDialog::MapClick() {
  if (IsClosing()) return;
  PlayButtonSound();
  SceneLoading::LoadScene(1, true);
  Close();
}

void CompleteDialog::ReplayClick() {
  if (IsClosing()) return;
  PlayButtonSound();
  SceneLoading::ReloadScene(true);
  Close();
}

void CompleteDialog::NextLevelClick() {
  if (IsClosing()) return;
  // MapClick plays the click and closes by itself, so this comes before the sound.
  if (!hasNextLevel) {
    MapClick();
    return;
  }
  PlayButtonSound();
  LevelController::SetCurrentLevel(levelskip + 1);
  SceneLoading::LoadScene(2, true);
  Close();
}

}  // namespace zindra
