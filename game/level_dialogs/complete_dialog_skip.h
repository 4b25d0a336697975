#pragma once

namespace zindra {

// Skipping a level for rubies, offered by the continue offer and by the result of a loss.
namespace SkipOffer {
inline constexpr int kPrice = 30;

// With at least kPrice rubies: pays, unlocks the next level when `level` is the highest
// unlocked one (a replayed lower level unlocks nothing), and leaves for the map through
// the fader. With fewer: false, and nothing changes.
bool Buy(int level);
}  // namespace SkipOffer

}  // namespace zindra
