#pragma once

#include <functional>

namespace engine {

// Drives an application's frames: `frame` once per displayed frame until it returns false,
// then `finish` once, whose result is the exit code.
//
// On the desktop this runs in place and returns finish's exit code. In the browser it
// returns 0 at once, so main() can return and hand the page back to the browser; the frames
// then come from the browser's animation frame, and whatever they use must outlive main().
int RunFrameLoop(std::function<bool()> frame, std::function<int()> finish);

}  // namespace engine
