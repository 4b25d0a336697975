#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread from any other (a service's worker, say). The engine
// runs what was posted once a frame, with the other timed work, so a handler posted from
// a worker touches the scene only where every other handler does.
class MainThreadQueue {
 public:
  // Any thread.
  void Post(std::function<void()> task);
  // Main thread: runs, in order, every task posted before the call. A task posted while
  // they run waits for the next call.
  void RunPending();
  // Drops what is waiting, unrun.
  void Clear();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
