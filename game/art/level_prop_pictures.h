#pragma once

#include "game/art/picture_set.h"

// Pictures of the level props: the flower and its two shots, the two-point spot, the
// obstacle that comes and goes with its socket, the frog mouth at the hole, the cat beside
// the cannon and the shell with its pearl.

namespace zindra::art {

inline constexpr const char* kFlowerPicture = "prop/flower";
inline constexpr const char* kPollenShotPicture = "prop/pollen_shot";
inline constexpr const char* kPetalShotPicture = "prop/petal_shot";
inline constexpr const char* kSpotPicture = "prop/spot";
inline constexpr const char* kStandingStonePicture = "prop/standing_stone";
inline constexpr const char* kStoneSocketPicture = "prop/stone_socket";
inline constexpr const char* kMouthClosedPicture = "prop/mouth_closed";
inline constexpr const char* kMouthOpenPicture = "prop/mouth_open";
inline constexpr const char* kCatPicture = "prop/cat";
inline constexpr const char* kCatHurtPicture = "prop/cat_hurt";
inline constexpr const char* kShellClosedPicture = "prop/shell_closed";
inline constexpr const char* kShellOpenPicture = "prop/shell_open";
inline constexpr const char* kPearlPicture = "prop/pearl";

void AddLevelPropPictures(PictureSet& set);

}  // namespace zindra::art
