#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/art/ball_palette.h"
#include "game/art/picture_set.h"

// The ball pictures: bodies, the shared gloss, the rolling symbols and the special kinds.
// Balls are baked at 128 pixels, so a 0.52-unit ball stays crisp on a 720 x 1280 screen
// and above.

namespace zindra::art {

inline constexpr int kBallPixels = 128;
// The ball's disc fills this much of its picture's half-width; the rest is edge room.
inline constexpr float kBallDiscUnit = 0.94f;
inline constexpr float kBallDiameter = 0.52f;
inline constexpr float kBallSpriteSize = kBallDiameter / kBallDiscUnit;
// Rolling symbols, about half the ball across.
inline constexpr int kDecalPixels = 80;
inline constexpr float kDecalSize = 0.29f;

// Signed distance to a colour's symbol (unit coordinates, negative inside), for the
// rolling decals and for every other picture that shows a colour by its symbol.
float SdBallSymbol(BallSymbol symbol, engine::Vec2 p);

// Picture names, by colour index 0..4 where they come in five.
std::string BallBodyPicture(int colour);
std::string BallSymbolPicture(int colour);
std::string SwirlPicture(int colour);
std::string DigitPicture(int digit);  // 0..9
inline constexpr const char* kGlossPicture = "ball/gloss";
inline constexpr const char* kRainbowPicture = "ball/rainbow";
inline constexpr const char* kBombPicture = "ball/bomb";
inline constexpr const char* kFuseSparkPicture = "ball/fuse_spark";
inline constexpr const char* kClearingPicture = "ball/clearing";
inline constexpr const char* kBurstPicture = "ball/burst";
inline constexpr const char* kHiddenPicture = "ball/hidden";
inline constexpr const char* kQuestionPicture = "ball/question";
inline constexpr const char* kBlackPicture = "ball/black";
inline constexpr const char* kCreaturePicture = "ball/creature";
inline constexpr const char* kCreatureBlinkPicture = "ball/creature_blink";
inline constexpr const char* kShellInsidePicture = "ball/shell_inside";
inline constexpr const char* kShellLidPicture = "ball/shell_lid";
inline constexpr const char* kShellGlowPicture = "ball/shell_glow";
inline constexpr const char* kPusherPicture = "ball/pusher";
inline constexpr const char* kGearPicture = "ball/gear";
inline constexpr const char* kTracePicture = "ball/trace";
inline constexpr const char* kShadowPicture = "ball/shadow";

void AddBallPictures(PictureSet& set);

}  // namespace zindra::art
