#pragma once

#include <string>

#include "engine/render/image.h"
#include "game/art/picture_set.h"

// The cannon's look: a bronze lotus turret. A soft shadow, the open lotus it stands in,
// the turret (a domed bud with a barrel and muzzle ring along its local up, flanked by two
// forward-swept petals so the aim reads at a glance), and the small lotus cup the next
// ball rests in. They live in the game's atlas, so the cannon draws in the balls' batch.

namespace zindra::art {

inline constexpr const char* kCannonShadowPicture = "cannon/shadow";
inline constexpr const char* kCannonLotusPicture = "cannon/lotus";
inline constexpr const char* kCannonTurretPicture = "cannon/turret";
inline constexpr const char* kCannonCupPicture = "cannon/cup";

void AddCannonPictures(PictureSet& set);
// Painted now, on its own (to look at, or to check); empty for an unknown name.
engine::Image PaintCannonPicture(const std::string& name);

}  // namespace zindra::art
