#include "engine/core/cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace engine {

unsigned UsableCores() {
#if defined(__EMSCRIPTEN__)
  // The page is built without threads: everything runs on the browser's one.
  return 1;
#else
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) return static_cast<unsigned>(std::max(CPU_COUNT(&mask), 1));
  return std::max(std::thread::hardware_concurrency(), 1u);
#endif
}

bool WorkerThreadsAvailable() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  return true;
#endif
}

}  // namespace engine
