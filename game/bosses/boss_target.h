#pragma once

namespace engine {
class GameObject;
}

namespace zindra {

// The level's configurable boss as the level controller records it, or null: before it
// comes, once it is gone or going, and outside a level.
const engine::GameObject* LevelBossTarget();

}  // namespace zindra
