#pragma once

#include <cstdint>

namespace zindra {

// The index of the stand after `index` among `count` stands (at least one) for a boss
// walking back and forth over its first three: forward while `Canback`, turning back on
// reaching stand 2 and forward again on reaching stand 0. Three stands give 0, 1, 2, 1, 0,
// 1, ...; two alternate; stands after the third are never visited.
int32_t NextStandBackAndForth(int32_t index, int32_t count, bool& Canback);

// The stand after `index` in a cycle over all `count` stands (at least one).
int32_t NextStandInCycle(int32_t index, int32_t count);

}  // namespace zindra
