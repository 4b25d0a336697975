/*
 * Copies the running level's counters and score into a run's summary through their static
 * instances; where one is absent, its fields keep their values. GameRun polls LevelFinished after
 * a frame and fills the summary once it turns true.
 */
#include "game/app/level_summary.h"

#include "game/app/run_summary.h"
#include "game/level/main_controller.h"
#include "game/level/score_number.h"

namespace zindra {

void FillLevelSummary(RunSummary& summary) {
  if (MainController* level = MainController::instance) {
    summary.holes = level->numBallFallHoles;
    summary.stars = level->StarsEarned();
    summary.shots = level->numShots;
    summary.items = level->numItemsCollected;
    summary.gems = level->numGemsCollected;
    summary.boosters = level->numBoostersUsed;
    // Without one of these attacks boss stays unset, which keeps its key out of the JSON line.
    if (const Attacks* a = level->attacks.get();
        a && (a->newBoss || a->newBlockChar || a->boss1plus || a->boss2 || a->boss4 || a->boss6 || a->boss7 ||
              a->boss10))
      summary.boss = RunSummary::Boss{level->numBossHits, level->bossBeaten, level->numBlockedShots};
    if (level->HasResult()) summary.result = level->isWin ? "won" : "lost";
  }
  if (ScoreNumber::instance) summary.score = ScoreNumber::instance->Number();
}

bool LevelFinished() {
  return MainController::instance && MainController::instance->HasResult();
}

}  // namespace zindra
