#pragma once

namespace zindra {

// Registers the thrower (names::kBoss1), the fire turret (kBoss3), the travelling tiki
// (kBossPlus) and clockwork owl (kBoss10) with their movers, and the patrol props
// (kMovingEme, kMovingPlatform).
void RegisterMovingBossTemplates();

}  // namespace zindra
