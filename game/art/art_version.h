#pragma once

#include <cstdint>

namespace zindra::art {

// The version of every picture the game paints in code: the board's atlas, the backdrops,
// the splash painting and the map. Painted pictures are kept in the art cache under it
// (engine/storage/art_cache.h), so raise it whenever any painter paints differently, or
// players go on seeing the pictures they kept. tests/game/art/art_version_test.cpp pins the
// pixels of every version and fails until it is raised.
inline constexpr uint32_t kArtVersion = 4;

}  // namespace zindra::art
