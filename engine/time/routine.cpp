/*
 * Logs exceptions that escape a routine, and reads the game clock for the awaiters in the header.
 */
#include "engine/time/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/time/time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Once this handler returns, the coroutine reaches its final suspend and counts as done, so the
  // scheduler removes it like a finished one.
  failed = true;
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("routine stopped by an unknown exception");
  }
}

namespace detail {
int CurrentFrame() { return Time::frameCount; }
float CurrentTime() { return Time::time; }
float CurrentRealtime() { return Time::unscaledTime; }
}  // namespace detail

}  // namespace engine
