/*
 * Tasks are swapped out under the lock, then run and destroyed outside it, so they may call Post
 * themselves.
 */
#include "engine/time/main_thread_queue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(task));
}

void MainThreadQueue::RunPending() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    due.swap(pending_);
  }
  for (auto& task : due) task();
}

void MainThreadQueue::Clear() {
  // Declared before the lock, so it is destroyed after the unlock.
  std::vector<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  dropped.swap(pending_);
}

}  // namespace engine
