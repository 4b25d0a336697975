/*
 * Looks the boss up afresh on each call and treats one already being destroyed as absent, even
 * while its reference holds.
 */
#include "game/bosses/boss_target.h"

#include "engine/scene/game_object.h"
#include "game/level/main_controller.h"

namespace zindra {

const engine::GameObject* LevelBossTarget() {
  const MainController* level = MainController::instance;
  if (!level) return nullptr;
  const engine::GameObject* boss = level->bossTarget.get();
  return boss && !boss->IsDestroying() ? boss : nullptr;
}

}  // namespace zindra
