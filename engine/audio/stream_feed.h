#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Reads a clip block after block, a few blocks ahead of what has been taken: a device
// streams long clips this way instead of holding them whole. The blocks are made on a
// thread of the feed's own or, where there are no threads (the browser), in place by
// whoever takes them: both by the same routine, so they are the same blocks. A looping clip
// starts over at its first frame when it ends, so its last block is followed by its first
// without a gap; a block never spans the end of the clip.
class StreamFeed {
 public:
  static constexpr size_t kBlockFrames = 4096;
  // Blocks made ahead of what has been taken, on a thread.
  static constexpr size_t kBlocksAhead = 8;

  enum class Making {
    OnThread,
    // On the taker's thread, each block when it is taken (or waited for).
    InPlace,
  };
  // On a thread where the process may start one, else in place.
  static Making DefaultMaking();

  struct Block {
    std::vector<int16_t> samples;  // interleaved
    size_t firstFrame = 0;         // where in the clip it starts
    size_t frames = 0;
  };

  // A feed to be made on a thread that cannot start one is made in place.
  StreamFeed(AudioClipPtr clip, size_t firstFrame, bool loop, Making making = DefaultMaking());
  // Asks the thread to stop and waits for it: at most the block it is making, but the first
  // block of a clip may wait for its source to open (a whole pass through a track).
  ~StreamFeed();
  StreamFeed(const StreamFeed&) = delete;
  StreamFeed& operator=(const StreamFeed&) = delete;

  bool inPlace() const { return !thread_.joinable(); }
  // Takes effect from the next time the clip reaches its end unmade.
  void SetLoop(bool loop);
  // The next block, once it is made; made now when the feed is made in place.
  std::optional<Block> Take();
  // Every block has been taken and no more will come: the clip's end without looping, or a
  // failure (see error()).
  bool ended() const;
  // Why the clip cannot be read; empty when it can.
  std::string error() const;
  // Lets the thread end after the block it is making; finished() says when it has. A feed
  // made in place makes no more blocks from here on.
  void Stop();
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Until `blocks` are ready to take or the feed has ended: offline rendering, where nothing
  // may run dry. A feed made in place makes them now.
  void WaitFor(size_t blocks);

 private:
  void Run();
  // Makes the next block and puts it with the ready ones; false once no more will come.
  bool MakeBlock();
  void Finish();
  void Fail(std::string error);

  AudioClipPtr clip_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Block> ready_;
  bool loop_;
  bool stopping_ = false;
  bool lastMade_ = false;  // the clip's end was made and it does not loop
  std::string error_;
  std::atomic<bool> finished_{false};
  // Only whoever makes the blocks (the thread, or the taker in place) touches these two.
  std::unique_ptr<ClipReader> reader_;
  size_t position_;  // the next frame to make
  std::thread thread_;
};

}  // namespace engine
