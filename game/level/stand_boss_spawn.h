#pragma once

#include <memory>

#include "game/core/level_config.h"

namespace zindra {

class MainController;

// The bosses on stands, each with the "boss level" banner at once and the boss itself
// MainController::kBossDelay seconds later on `level`'s clock, with the level's numbers
// written into it before its first frame.
void SpawnBoss2(MainController& level, std::shared_ptr<const Attacks> config);
void SpawnBoss4(MainController& level, std::shared_ptr<const Attacks> config);
void SpawnBoss6(MainController& level, std::shared_ptr<const Attacks> config);
void SpawnBoss7(MainController& level, std::shared_ptr<const Attacks> config);

}  // namespace zindra
