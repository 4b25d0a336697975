/*
 * Keeps one OpenAL source supplied from a StreamFeed by passing a set of buffers round. Pump moves
 * played buffers from the source to `spare_`, fills spare ones with the feed's next blocks, queues
 * them and starts the source. `queued_` mirrors the source's queue in order, so the place in the
 * clip can be worked out from it. Close gives the feed away, so nothing may be pumped or asked
 * afterwards.
 */
#include "engine/audio/openal_stream.h"

#include <AL/al.h>

#include <utility>

namespace engine {

OpenAlStream::OpenAlStream(unsigned source, AudioClipPtr clip, size_t firstFrame, bool loop,
                           StreamFeed::Making making)
    : source_(source),
      clip_(std::move(clip)),
      loop_(loop),
      making_(making),
      feed_(std::make_unique<StreamFeed>(clip_, firstFrame, loop, making)),
      firstFrame_(firstFrame) {
  // The feed does the looping: a looping source would never report its queued buffers as
  // processed, and none would come back.
  alSourcei(source_, AL_LOOPING, AL_FALSE);
}

OpenAlStream::~OpenAlStream() {
  Unqueue(true);
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void OpenAlStream::Unqueue(bool all) {
  // Stopping marks the whole queue as processed, so the loop below can take all of it off.
  if (all) alSourceStop(source_);
  ALint played = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &played);
  for (; played > 0 && !queued_.empty(); --played) {
    ALuint buffer = queued_.front().buffer;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    spare_.push_back(buffer);
    queued_.pop_front();
  }
  if (all) {
    alSourcei(source_, AL_BUFFER, 0);
    for (const Queued& block : queued_) spare_.push_back(block.buffer);
    queued_.clear();
  }
}

void OpenAlStream::Pump(bool paused) {
  Unqueue(false);
  const ALenum format = clip_->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  size_t taken = 0;
  while (queued_.size() < kQueuedBlocks) {
    // In place, a first pump on an empty queue takes four blocks, since two taken are not enough
    // while fewer than four are queued; the next pump takes two more.
    if (feed_->inPlace() && taken >= kMadeInPlacePerPump && queued_.size() >= kQueuedAtLeast) break;
    std::optional<StreamFeed::Block> block = feed_->Take();
    if (!block) break;
    if (spare_.empty()) {
      ALuint buffer = 0;
      alGenBuffers(1, &buffer);
      buffers_.push_back(buffer);
      spare_.push_back(buffer);
    }
    const ALuint buffer = spare_.back();
    spare_.pop_back();
    alBufferData(buffer, format, block->samples.data(), static_cast<ALsizei>(block->samples.size() * sizeof(int16_t)),
                 clip_->sampleRate());
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, block->firstFrame, block->frames});
    ++taken;
  }
  // A paused source is not AL_PLAYING either, so without this return the play below would resume
  // it.
  if (paused || queued_.empty()) return;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  // Not started yet, or run dry before the next blocks came: the queue goes on from them.
  if (state != AL_PLAYING) alSourcePlay(source_);
}

size_t OpenAlStream::FramesAhead() const {
  size_t frames = 0;
  for (const Queued& block : queued_) frames += block.frames;
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  const size_t played = static_cast<size_t>(offset);
  return frames > played ? frames - played : 0;
}

void OpenAlStream::Fill(size_t frames, bool paused) {
  Pump(paused);
  while (FramesAhead() < frames && queued_.size() < kQueuedBlocks && !feed_->ended()) {
    feed_->WaitFor(1);
    Pump(paused);
  }
}

// Blocks stay in `queued_` until the next Unqueue, so a stopped source counts as the end too; one
// that is paused or not started yet does not.
bool OpenAlStream::Ended() const {
  if (!feed_->ended()) return false;
  if (queued_.empty()) return true;
  ALint state = AL_STOPPED;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  return state == AL_STOPPED;
}

float OpenAlStream::Seconds() const {
  const float rate = static_cast<float>(clip_->sampleRate());
  if (queued_.empty()) return static_cast<float>(firstFrame_) / rate;
  ALint offset = 0;
  alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
  size_t into = static_cast<size_t>(offset);
  // The offset counts from the front of the queue. With blocks at 8192 (1808 frames) and, after
  // looping, at 0 (4096 frames), an offset of 2000 passes the first and lands on frame 192.
  for (const Queued& block : queued_) {
    if (into < block.frames) return static_cast<float>(block.firstFrame + into) / rate;
    into -= block.frames;
  }
  return static_cast<float>(queued_.back().firstFrame + queued_.back().frames) / rate;
}

void OpenAlStream::SetPaused(bool paused) {
  if (paused)
    alSourcePause(source_);
  else if (!queued_.empty())
    alSourcePlay(source_);
}

void OpenAlStream::SetLoop(bool loop) {
  loop_ = loop;
  feed_->SetLoop(loop);
}

std::unique_ptr<StreamFeed> OpenAlStream::Restart(size_t frame) {
  Unqueue(true);
  std::unique_ptr<StreamFeed> old = std::move(feed_);
  old->Stop();
  feed_ = std::make_unique<StreamFeed>(clip_, frame, loop_, making_);
  firstFrame_ = frame;
  return old;
}

std::unique_ptr<StreamFeed> OpenAlStream::Close() {
  Unqueue(true);
  feed_->Stop();
  return std::move(feed_);
}

}  // namespace engine
