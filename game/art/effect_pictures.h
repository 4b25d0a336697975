#pragma once

#include "game/art/picture_set.h"

namespace zindra::art {

// Particle pictures, painted white (or nearly) so each effect tints them to its colour.
inline constexpr const char* kSparkParticle = "fx/spark";
inline constexpr const char* kDotParticle = "fx/dot";
inline constexpr const char* kGlowParticle = "fx/glow";
inline constexpr const char* kRingParticle = "fx/ring";
inline constexpr const char* kPuffParticle = "fx/puff";
inline constexpr const char* kShardParticle = "fx/shard";
inline constexpr const char* kFlameParticle = "fx/flame";
inline constexpr const char* kStarParticle = "fx/star";
inline constexpr const char* kPlateParticle = "fx/plate";
inline constexpr const char* kPetalParticle = "fx/petal";

void AddEffectPictures(PictureSet& set);

}  // namespace zindra::art
