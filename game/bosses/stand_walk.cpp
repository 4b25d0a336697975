#include "game/bosses/stand_walk.h"

namespace zindra {

namespace {

// Modulo with a result in 0..count-1, also for -1.
int32_t Wrap(int32_t index, int32_t count) { return ((index % count) + count) % count; }

}  // namespace

int32_t NextStandBackAndForth(int32_t index, int32_t count, bool& Canback) {
  if (Canback) {
    index = Wrap(index + 1, count);
    if (index == 2) Canback = false;
  } else {
    index = Wrap(index - 1, count);
    if (index == 0) Canback = true;
  }
  return index;
}

int32_t NextStandInCycle(int32_t index, int32_t count) { return Wrap(index + 1, count); }

}  // namespace zindra
