/*
 * Keeps one shared counter that returns to zero on reaching its limit; a limit of 1 or less holds
 * it at zero.
 */
#include "game/bosses/rocket_manager.h"

namespace zindra {

void RocketManager::Awake() { Instance = this; }

void RocketManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RocketManager::KillBlockChar() {
  killBlockCharCounter += 1;
  if (killBlockCharCounter >= counterBlockCharKill) killBlockCharCounter = 0;
}

}  // namespace zindra
