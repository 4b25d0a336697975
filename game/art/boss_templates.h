#pragma once

namespace zindra {

// Registers the configurable bosses (names::kLanternBoss, kMushroomBoss, kFrogBoss and the
// block character kMossBlock); they fire the boss shots of the projectile templates.
void RegisterBossTemplates();

}  // namespace zindra
