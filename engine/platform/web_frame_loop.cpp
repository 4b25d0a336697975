#include <emscripten.h>

#include <memory>
#include <utility>

#include "engine/platform/frame_loop.h"

namespace engine {

namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

void RunOneFrame(void* state) {
  auto* loop = static_cast<Loop*>(state);
  if (loop->frame()) return;
  emscripten_cancel_main_loop();
  // The page has no process to end: the exit code only matters to a log reader.
  std::unique_ptr<Loop> ended(loop);
  ended->finish();
}

}  // namespace

int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish) {
  auto* loop = new Loop{std::move(frame), std::move(finish)};
  // Zero frames a second: one per animation frame, at the display's pace. Not simulating an
  // infinite loop lets main() return normally; the runtime stays alive for the frames.
  emscripten_set_main_loop_arg(RunOneFrame, loop, 0, /*simulate_infinite_loop=*/0);
  return 0;
}

}  // namespace engine
