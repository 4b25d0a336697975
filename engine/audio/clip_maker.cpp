/*
 * Renders clips on a single thread, started by the first request that needs it, which takes work
 * from the front of a queue. mutex_ guards the queue and both flags, and is released while samples
 * are made so that requests are not held up.
 */
#include "engine/audio/clip_maker.h"

#include <algorithm>
#include <system_error>

#include "engine/core/cores.h"

namespace engine {

ClipMaker::~ClipMaker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ClipMaker::Request(const AudioClipPtr& clip, bool urgent) {
  if (!clip || clip->samplesReady()) return;
  if (!WorkerThreadsAvailable()) {
    clip->samples();
    return;
  }
  bool threadless = false;
  {
    std::lock_guard lock(mutex_);
    auto queued = std::find(waiting_.begin(), waiting_.end(), clip);
    if (queued != waiting_.end()) {
      // Already queued: an ordinary request keeps its place.
      if (!urgent) return;
      waiting_.erase(queued);
    }
    if (urgent)
      waiting_.push_front(clip);
    else
      waiting_.push_back(clip);
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread([this] { Run(); });
      } catch (const std::system_error&) {
        // No thread has ever run, so the queue holds just this clip.
        waiting_.clear();
        threadless = true;
      }
    }
  }
  if (threadless)
    clip->samples();
  else
    wake_.notify_one();
}

void ClipMaker::WaitForAll() {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the last clip leaves it before it is made.
  idle_.wait(lock, [this] { return waiting_.empty() && !making_; });
}

void ClipMaker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    AudioClipPtr clip = std::move(waiting_.front());
    waiting_.pop_front();
    making_ = true;
    lock.unlock();
    clip->samples();
    lock.lock();
    making_ = false;
    idle_.notify_all();
  }
}

}  // namespace engine
