#pragma once

#include <string>

#include "game/art/picture_set.h"

namespace zindra::art {

// Layer counts go up to 9 (a level writes one digit), so there is a look for each.
inline constexpr int kMaxCoverLayers = 9;

// Ice: translucent facets, thicker and more opaque with more layers, with a crack
// pattern of its own for each count. Protect: a metal cage with one band per layer.
std::string IceCoverPicture(int layers);      // 1..9
std::string ProtectCoverPicture(int layers);  // 1..9

void AddCoverPictures(PictureSet& set);

}  // namespace zindra::art
