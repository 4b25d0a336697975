#pragma once

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/dialogs/dialog.h"

namespace engine {
class Animator;
class GameObject;
class SkeletonAnimation;
class Text;
}  // namespace engine

namespace zindra {

// The result of a level. The level controller fills numStars, score and isWin before
// showing it. A win pops in its stars; either way the score counts up and then pulses.
// A loss offers to skip the level for rubies, with the player's balance under the offer.
// The back key leaves it alone.
class CompleteDialog : public Dialog {
 public:
  static constexpr float kStarDelay = 0.7f;
  static constexpr float kScoreDelay = 2.0f;
  // A score of at least kScoreSteps counts up in at most that many steps.
  static constexpr int kScoreSteps = 52;
  static constexpr float kScoreStepSeconds = 0.03f;
  static constexpr const char* kScoreDoneTrigger = "animate";
  static constexpr const char* kPleaseBuyCoin = "Please Buy Coin";

  // Gets "animate" when the count has finished.
  engine::Ref<engine::Animator> scoreAnim;
  engine::Ref<engine::Text> scoreText;
  // Shown for a win.
  engine::Ref<engine::GameObject> complete;
  // Shown for a loss, with the skip offer.
  engine::Ref<engine::GameObject> fail;
  engine::Ref<engine::GameObject> SkipLevel;
  // The skip offer's line; says "Please Buy Coin" when the rubies fall short.
  engine::Ref<engine::Text> BuyCoin;
  // The star display: "1 sao", "2 sao" or "3 sao" by the stars earned.
  engine::Ref<engine::SkeletonAnimation> TavelStar;
  // A win offers the next level; after the last installed one, a note says so instead.
  engine::Ref<engine::GameObject> nextLevelButton;
  engine::Ref<engine::GameObject> lastLevelNote;

  int numStars = 0;
  int score = 0;
  bool isWin = false;
  // Whether a level after this one is installed.
  bool hasNextLevel = true;
  // The level being played, read on the first frame.
  int levelskip = 0;

  // The star display's animation for a count of stars; null for none.
  static const char* StarAnimation(int stars);
  // How much the count grows each step: score / kScoreSteps rounded up, so every score
  // counts up in at most kScoreSteps steps and the small ones count by 1.
  static int ScoreStep(int score);

  void SkipLevelCoin();
  void MapClick();
  void ReplayClick();
  // To the level after this one (the map when there is none).
  void NextLevelClick();

  void Start() override;

 private:
  engine::Routine ShowStars();
  engine::Routine CountScore();
};

}  // namespace zindra
