#pragma once

#include <functional>

namespace engine {

class Component;

// One-shot delayed task on a host component: delay 0 means the next frame; the task
// never runs when the host is destroyed or disabled first.
struct Timer {
  using Task = std::function<void()>;
  static void Schedule(Component& host, float delay, Task task);
};

}  // namespace engine
