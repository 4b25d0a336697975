#pragma once

#include <string>

#include "game/art/picture_set.h"

namespace zindra::art {

// The health display over a configurable boss: a heart per weakening stage (1 the unhurt
// boss, 4 the last stage) and the bar beside it.
inline constexpr int kBossStages = 4;
std::string BossHeartPicture(int stage);
inline constexpr const char* kBossBarFramePicture = "boss/bar_frame";
inline constexpr const char* kBossBarFillPicture = "boss/bar_fill";
// World sizes, for placing the bar's parts.
inline constexpr float kBossBarWidth = 1.5f;
inline constexpr float kBossBarFillWidth = 1.4f;

void AddBossHudPictures(PictureSet& set);

}  // namespace zindra::art
