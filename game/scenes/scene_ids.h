#pragma once

namespace zindra {

// The game's scenes by build index and name. The start scene is the one the game opens
// with; the map and the game scene are addressed by index.
namespace SceneIds {
inline constexpr int kStart = 0;
inline constexpr int kMap = 1;
inline constexpr int kGame = 2;
inline constexpr const char* kStartName = "start";
inline constexpr const char* kMapName = "map";
inline constexpr const char* kGameName = "game";
}  // namespace SceneIds

}  // namespace zindra
