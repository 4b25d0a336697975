#pragma once

#include <array>
#include <string>

#include "game/art/picture_set.h"

// Pictures of everything on the board that is not a ball: path shields, item pick-ups and
// booster icons, gems, boss projectiles, the sliding shooter's rail, the boss ring and the
// boss-level banner.

namespace zindra::art {

enum class ItemIcon { Backward, Bomb, MultiColor, Pause, Color, RainBomb, Coin };
inline constexpr int kItemIconCount = 7;
// The icon of each booster, by booster id: 0 rain of bombs, 1 bomb, 2 multicolour,
// 3 colour, 4 backward.
inline constexpr std::array<ItemIcon, 5> kBoosterIcons{ItemIcon::RainBomb, ItemIcon::Bomb, ItemIcon::MultiColor,
                                                       ItemIcon::Color, ItemIcon::Backward};

std::string ShieldPicture(int colour);        // 0..4
std::string BrokenShieldPicture(int colour);  // 0..4
std::string ItemPicture(ItemIcon icon);
inline constexpr const char* kGemPicture = "prop/gem";
inline constexpr const char* kStarGemPicture = "prop/star_gem";
inline constexpr const char* kFireballPicture = "shot/fireball";
inline constexpr const char* kFireBoltPicture = "shot/fire_bolt";
inline constexpr const char* kBlueBoltPicture = "shot/blue_bolt";
inline constexpr const char* kThornSeedPicture = "shot/thorn_seed";
inline constexpr const char* kIceShardPicture = "shot/ice_shard";
inline constexpr const char* kEmberPicture = "shot/ember";
inline constexpr const char* kSliderPicture = "prop/slider";
inline constexpr const char* kRingSegmentPicture = "prop/ring_segment";
inline constexpr const char* kBannerPicture = "prop/banner";
inline constexpr const char* kFusePicture = "ball/fuse";

void AddPropPictures(PictureSet& set);

}  // namespace zindra::art
