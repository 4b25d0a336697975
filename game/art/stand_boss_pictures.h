#pragma once

#include "game/art/picture_set.h"

namespace zindra::art {

// The bosses on stands, each a body with moving parts painted apart: the seed thrower's
// cart and throwing arm, the ember kiln and its chimneys, the frost spirit and its
// mittens, the storm bell and its clapper; and the turning shield they raise.
inline constexpr const char* kSeedCartPicture = "boss/seed_cart";
inline constexpr const char* kSeedArmPicture = "boss/seed_arm";
inline constexpr const char* kEmberKilnPicture = "boss/ember_kiln";
inline constexpr const char* kKilnChimneyPicture = "boss/kiln_chimney";
inline constexpr const char* kFrostSpiritPicture = "boss/frost_spirit";
inline constexpr const char* kFrostMittenPicture = "boss/frost_mitten";
inline constexpr const char* kStormBellPicture = "boss/storm_bell";
inline constexpr const char* kBellClapperPicture = "boss/bell_clapper";
inline constexpr const char* kStandShieldPicture = "boss/stand_shield";

// World sizes, for placing the parts.
inline constexpr float kStandBossWorld = 1.8f;
inline constexpr float kSeedArmWorld = 0.62f;  // across; it stands 1.6 times as tall
inline constexpr float kChimneyWorld = 0.46f;  // across; it stands 1.25 times as tall
inline constexpr float kMittenWorld = 0.62f;
inline constexpr float kClapperWorld = 0.5f;  // across; it hangs twice as long
inline constexpr float kStandShieldWorld = 2.5f;

void AddStandBossPictures(PictureSet& set);

}  // namespace zindra::art
