/*
 * Blocks the caller, running frames back to back without pacing them.
 */
#include "engine/platform/frame_loop.h"

namespace engine {

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

}  // namespace engine
