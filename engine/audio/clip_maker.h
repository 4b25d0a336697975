#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/audio/audio_clip.h"

namespace engine {

// Makes the samples of clips made on demand on a worker thread of its own, so that a
// device never renders a sound on the main thread. Clips a voice is waiting for go before
// those only asked for ahead.
class ClipMaker {
 public:
  ClipMaker() = default;
  // Waits for the clip being made; the others are dropped.
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // Nothing for a clip whose samples are there; one already waiting moves ahead when urgent.
  // Without a thread to be had, the clip is made at once on the calling thread.
  void Request(const AudioClipPtr& clip, bool urgent);
  // Until every clip asked for is made: rendering offline, where nothing may be late.
  void WaitForAll();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<AudioClipPtr> waiting_;
  bool making_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
