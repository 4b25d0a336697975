/*
 * Makes the blocks of a clip in order and hands them out through `ready_`. MakeBlock does the
 * reading for both ways of working: Run calls it on the thread while there is room, WaitFor calls
 * it in place when a block is wanted. `mutex_` guards what both sides share, and `changed_` wakes
 * whoever waits for blocks or for room. `lastMade_` or an error ends the supply, while `finished_`
 * says that the making itself is over.
 */
#include "engine/audio/stream_feed.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "engine/core/cores.h"

namespace engine {

StreamFeed::Making StreamFeed::DefaultMaking() {
  return WorkerThreadsAvailable() ? Making::OnThread : Making::InPlace;
}

// The start is clamped so that `frames - position_` in MakeBlock cannot wrap.
StreamFeed::StreamFeed(AudioClipPtr clip, size_t firstFrame, bool loop, Making making)
    : clip_(std::move(clip)), loop_(loop), position_(std::min(firstFrame, clip_->frameCount())) {
  if (making != Making::OnThread) return;
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // Made in place, then: later, a frame at a time, rather than not at all.
  }
}

StreamFeed::~StreamFeed() {
  Stop();
  if (thread_.joinable()) thread_.join();
}

void StreamFeed::SetLoop(bool loop) {
  std::lock_guard lock(mutex_);
  loop_ = loop;
}

std::optional<StreamFeed::Block> StreamFeed::Take() {
  if (inPlace()) WaitFor(1);
  std::optional<Block> block;
  {
    std::lock_guard lock(mutex_);
    if (ready_.empty()) return std::nullopt;
    block = std::move(ready_.front());
    ready_.pop_front();
  }
  changed_.notify_all();
  return block;
}

bool StreamFeed::ended() const {
  std::lock_guard lock(mutex_);
  return ready_.empty() && (lastMade_ || !error_.empty());
}

std::string StreamFeed::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void StreamFeed::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (inPlace()) Finish();
}

void StreamFeed::WaitFor(size_t blocks) {
  if (inPlace()) {
    while (!finished()) {
      {
        std::lock_guard lock(mutex_);
        if (ready_.size() >= blocks) return;
      }
      if (!MakeBlock()) Finish();
    }
    return;
  }
  std::unique_lock lock(mutex_);
  // On a thread, `blocks` must not exceed kBlocksAhead: Run makes no more until one is taken, so
  // before the clip's end the wait would not return.
  changed_.wait(lock, [&] { return ready_.size() >= blocks || lastMade_ || !error_.empty() || finished(); });
}

void StreamFeed::Fail(std::string error) {
  {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
  }
  changed_.notify_all();
}

void StreamFeed::Finish() {
  {
    // Stored under the lock so that a waiter between checking its condition and going to sleep
    // cannot miss the notification.
    std::lock_guard lock(mutex_);
    finished_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
}

bool StreamFeed::MakeBlock() {
  const size_t frames = clip_->frameCount();
  const size_t channels = static_cast<size_t>(clip_->channels());
  if (!reader_) {
    std::string error;
    reader_ = clip_->OpenReader(position_, &error);
    if (!reader_) {
      Fail("clip '" + clip_->name() + "' cannot be streamed: " + error);
      return false;
    }
  }
  Block block;
  block.firstFrame = position_;
  // A clip of 10000 frames read from its start gives blocks of 4096, 4096 and 1808.
  block.frames = std::min(kBlockFrames, frames - position_);
  block.samples.resize(block.frames * channels);
  if (reader_->Read(block.samples) != block.frames) {
    Fail("clip '" + clip_->name() + "' ended before its " + std::to_string(frames) + " frames");
    return false;
  }
  position_ += block.frames;
  const bool atEnd = position_ == frames;
  bool loop = false;
  {
    // The last block and `lastMade_` appear under one lock, and `loop_` is read there too: a
    // SetLoop just after cannot make the return value disagree with what takers see.
    std::lock_guard lock(mutex_);
    ready_.push_back(std::move(block));
    if (atEnd) {
      loop = loop_;
      lastMade_ = !loop_;
    }
  }
  changed_.notify_all();
  if (atEnd && !loop) return false;
  if (atEnd) {
    // The next pass is read again from the start, opened when its first block is due.
    position_ = 0;
    reader_.reset();
  }
  return true;
}

void StreamFeed::Run() {
  while (true) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || ready_.size() < kBlocksAhead; });
      if (stopping_) break;
    }
    if (!MakeBlock()) break;
  }
  Finish();
}

}  // namespace engine
