// Linked into every fuzz target: the game's warnings about each hostile input are expected,
// and printing millions of them would be most of the run.

#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetMinimumLevel(engine::Log::Level::Error);
  return 0;
}
