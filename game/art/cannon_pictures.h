#pragma once

#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/sprite.h"

// The cannon's look: a bronze lotus turret. A soft shadow, the open lotus it stands in,
// the turret (a domed bud with a barrel and muzzle ring along its local up, flanked by two
// forward-swept petals so the aim reads at a glance), and the small lotus cup the next
// ball rests in. Each picture has a texture of its own, painted the first time it is
// asked for while a renderer exists (headless runs never paint).

namespace zindra::art {

inline constexpr const char* kCannonShadowPicture = "cannon/shadow";
inline constexpr const char* kCannonLotusPicture = "cannon/lotus";
inline constexpr const char* kCannonTurretPicture = "cannon/turret";
inline constexpr const char* kCannonCupPicture = "cannon/cup";

const std::vector<std::string>& CannonPictureNames();
// At the world size it is drawn at; an empty sprite for an unknown name.
engine::Sprite CannonSprite(const std::string& name);
// Painted now, on its own (to look at, or to check); empty for an unknown name.
engine::Image PaintCannonPicture(const std::string& name);

}  // namespace zindra::art
