#pragma once

#include <string>

#include "game/art/picture_set.h"

namespace zindra::art {

// The garden's troublemakers, one look per boss kind: spirits (moss, lantern, mushroom,
// frog) and contraptions (a seed thrower, a fire turret, an ice tower, a clockwork owl).
enum class BossLook { MossSpirit, LanternSpirit, FireTurret, IceTower, MushroomSpirit, FrogSpirit, ClockworkOwl };
inline constexpr int kBossLookCount = 7;

std::string BossPicture(BossLook look);

void AddBossPictures(PictureSet& set);

}  // namespace zindra::art
