#pragma once

namespace zindra {

// Orders in the default sorting layer, back to front, for everything on the board.
// Within one order, depth decides (toward the viewer, lower z, draws later).
namespace SortOrder {
inline constexpr int kBackground = -100;
inline constexpr int kRail = -40;
inline constexpr int kShadow = -20;
inline constexpr int kUnderBall = -1;
inline constexpr int kBall = 0;
inline constexpr int kOverBall = 1;
inline constexpr int kCover = 5;
inline constexpr int kProp = 10;
inline constexpr int kBoss = 15;
inline constexpr int kProjectile = 20;
inline constexpr int kEffect = 30;
inline constexpr int kText = 40;
}  // namespace SortOrder

}  // namespace zindra
