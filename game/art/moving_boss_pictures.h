#pragma once

#include "game/art/picture_set.h"

namespace zindra::art {

// The thrower's stump and the travelling tiki mask, with the parts that tell the player
// what they do: the tiki's heart gem (where a ball hurts it) and the turret's fan (where
// its fire goes). The props that patrol the boss levels: a garden snail and a lily pad.
inline constexpr const char* kStumpThrowerPicture = "boss/stump_thrower";
inline constexpr const char* kTikiSpiritPicture = "boss/tiki_spirit";
inline constexpr const char* kTikiHeartPicture = "boss/tiki_heart";
inline constexpr const char* kFireFanPicture = "boss/fire_fan";
inline constexpr const char* kSnailPicture = "prop/snail";
inline constexpr const char* kLilyPlatformPicture = "prop/lily_platform";

// World sizes: the fan's reach from its apex, the heart gem across, the props across.
inline constexpr float kFireFanReach = 2.6f;
inline constexpr float kTikiHeartWorld = 0.5f;
inline constexpr float kSnailWorld = 1.1f;
inline constexpr float kLilyPlatformWorld = 1.25f;

void AddMovingBossPictures(PictureSet& set);

}  // namespace zindra::art
