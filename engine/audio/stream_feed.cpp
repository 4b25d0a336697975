#include "engine/audio/stream_feed.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <utility>

namespace engine {

StreamFeed::StreamFeed(AudioClipPtr clip, size_t firstFrame, bool loop) : clip_(std::move(clip)), loop_(loop) {
  try {
    thread_ = std::thread([this, firstFrame] { Run(firstFrame); });
  } catch (const std::system_error&) {
    Fail("no thread to stream '" + clip_->name() + "' on");
    finished_ = true;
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
}

void StreamFeed::WaitFor(size_t blocks) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return ready_.size() >= blocks || lastMade_ || !error_.empty() || finished(); });
}

void StreamFeed::Fail(std::string error) {
  {
    std::lock_guard lock(mutex_);
    error_ = std::move(error);
  }
  changed_.notify_all();
}

void StreamFeed::Run(size_t firstFrame) {
  const size_t frames = clip_->frameCount();
  const size_t channels = static_cast<size_t>(clip_->channels());
  size_t position = std::min(firstFrame, frames);
  std::string error;
  std::unique_ptr<ClipReader> reader = clip_->OpenReader(position, &error);
  while (true) {
    if (!reader) {
      Fail("clip '" + clip_->name() + "' cannot be streamed: " + error);
      break;
    }
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || ready_.size() < kBlocksAhead; });
      if (stopping_) break;
    }
    Block block;
    block.firstFrame = position;
    block.frames = std::min(kBlockFrames, frames - position);
    block.samples.resize(block.frames * channels);
    if (reader->Read(block.samples) != block.frames) {
      Fail("clip '" + clip_->name() + "' ended before its " + std::to_string(frames) + " frames");
      break;
    }
    position += block.frames;
    const bool atEnd = position == frames;
    bool loop = false;
    {
      std::lock_guard lock(mutex_);
      ready_.push_back(std::move(block));
      if (atEnd) {
        loop = loop_;
        lastMade_ = !loop_;
      }
    }
    changed_.notify_all();
    if (atEnd && !loop) break;
    if (atEnd) {
      position = 0;
      reader = clip_->OpenReader(0, &error);
    }
  }
  {
    std::lock_guard lock(mutex_);
    finished_.store(true, std::memory_order_release);
  }
  changed_.notify_all();
}

}  // namespace engine
