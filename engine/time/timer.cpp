/*
 * Forwards one-shot tasks to the engine's scheduler, which checks the host before running them.
 */
#include "engine/time/timer.h"

#include "engine/engine.h"

namespace engine {

void Timer::Schedule(Component& host, float delay, Task task) {
  Engine::Get().scheduler().Schedule(host, delay, std::move(task));
}

}  // namespace engine
