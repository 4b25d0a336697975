#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/stream_feed.h"

namespace engine {

// A streamed voice on an OpenAL source: keeps the source's queue about a second and a half
// ahead with the blocks of its feed, restarts the source should it ever run dry, and knows
// where in the clip the source is. Main thread only, with the OpenAL context current.
class OpenAlStream {
 public:
  static constexpr size_t kQueuedBlocks = 16;
  // A feed made in place makes its blocks within the frame that pumps: a stream that starts
  // fills its queue over a few frames instead of making a second and a half in one...
  static constexpr size_t kMadeInPlacePerPump = 2;
  // ...but at once up to this many (about a third of a second), so that a frame that comes
  // late in those first frames does not find the source run dry.
  static constexpr size_t kQueuedAtLeast = 4;

  OpenAlStream(unsigned source, AudioClipPtr clip, size_t firstFrame, bool loop,
               StreamFeed::Making making = StreamFeed::DefaultMaking());
  ~OpenAlStream();
  OpenAlStream(const OpenAlStream&) = delete;
  OpenAlStream& operator=(const OpenAlStream&) = delete;

  // Takes the played blocks off the source and puts the made ones on; starts the source
  // unless `paused`. Once a frame: this is what feeds a stream made in place.
  void Pump(bool paused);
  // Offline rendering: waits until the source has `frames` frames ahead of it, or the feed
  // has nothing more to give.
  void Fill(size_t frames, bool paused);
  // Played to the end (or failed): nothing is queued any more and nothing more will come.
  bool Ended() const;
  // Why the clip cannot be streamed; empty while it can.
  std::string error() const { return feed_->error(); }
  float Seconds() const;
  // From the next time the feed reaches the clip's end: the blocks queued ahead (up to a
  // couple of seconds) still play.
  void SetLoop(bool loop);
  void SetPaused(bool paused);
  // Starts again from `frame`. Returns the old feed: its thread may still be busy and is
  // kept by the caller until it has finished.
  std::unique_ptr<StreamFeed> Restart(size_t frame);
  // Stops the source and takes every buffer off it. Returns the feed, as Restart does.
  std::unique_ptr<StreamFeed> Close();

 private:
  struct Queued {
    unsigned buffer;
    size_t firstFrame;
    size_t frames;
  };
  void Unqueue(bool all);
  size_t FramesAhead() const;

  unsigned source_;
  AudioClipPtr clip_;
  bool loop_;
  StreamFeed::Making making_;
  std::unique_ptr<StreamFeed> feed_;
  size_t firstFrame_;             // where the source starts once its first block is there
  std::deque<Queued> queued_;     // on the source, oldest first
  std::vector<unsigned> spare_;   // buffers played, for the next blocks
  std::vector<unsigned> buffers_;  // every buffer it made
};

}  // namespace engine
