#pragma once

#include "game/art/picture_set.h"

// Pictures of the boss projectiles that act on the chains, one look per effect so a player
// can read what a shot will do before it lands, and of the rocket and the cage it leaves.

namespace zindra::art {

// Recolours the ball it touches: a glossy drop banded in the five ball colours.
inline constexpr const char* kPaintDropPicture = "shot/paint_drop";
// Sets the ball changing colour by itself: a glowing spore with a white swirl.
inline constexpr const char* kSwirlSporePicture = "shot/swirl_spore";
// Freezes the ball under ice: a frosted orb around a snowflake.
inline constexpr const char* kFrostOrbPicture = "shot/frost_orb";
// A paper garden firework, nose up.
inline constexpr const char* kRocketPicture = "shot/rocket";
// A ring of vines and lantern posts closing round the boss.
inline constexpr const char* kVineCagePicture = "fx/vine_cage";

void AddProjectilePictures(PictureSet& set);

}  // namespace zindra::art
