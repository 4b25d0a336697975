#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/audio/stream_feed.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

// A frame's samples: a ramp, different on each channel, so that a frame dropped, repeated
// or swapped between channels shows.
int16_t PatternSample(size_t frame, size_t channel) {
  return static_cast<int16_t>(static_cast<int>((frame * 37 + channel * 5003) % 20000) - 10000);
}

std::vector<int16_t> Pattern(size_t frames, int channels) {
  std::vector<int16_t> samples;
  for (size_t f = 0; f < frames; ++f)
    for (size_t c = 0; c < static_cast<size_t>(channels); ++c) samples.push_back(PatternSample(f, c));
  return samples;
}

// Makes the pattern in code and counts how often it was asked to. It can be made to give
// another length or to fail, and to wait at its opening until let go.
class PatternSource : public ClipSource {
 public:
  PatternSource(size_t frames, int channels) : frames_(frames), channels_(channels) {}

  std::unique_ptr<ClipReader> Open(size_t firstFrame, std::string* error) const override {
    ++opens;
    {
      std::unique_lock lock(mutex_);
      // Never for good: a test that fails must not hang.
      letGo_.wait_for(lock, std::chrono::seconds(10), [this] { return !held_; });
    }
    ++opened;
    if (fail) {
      *error = "out of ink";
      return nullptr;
    }
    return std::make_unique<Reader>(frames_ + extraFrames, channels_, firstFrame);
  }

  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void LetGo() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    letGo_.notify_all();
  }

  mutable std::atomic<int> opens{0};
  mutable std::atomic<int> opened{0};  // opens that have returned
  bool fail = false;
  long extraFrames = 0;  // gives this many more (or fewer) frames than the clip says

 private:
  class Reader : public ClipReader {
   public:
    Reader(size_t frames, int channels, size_t next) : frames_(frames), channels_(channels), next_(next) {}
    size_t Read(std::span<int16_t> out) override {
      size_t count = 0;
      for (; count < out.size() / static_cast<size_t>(channels_) && next_ < frames_; ++count, ++next_)
        for (size_t c = 0; c < static_cast<size_t>(channels_); ++c)
          out[count * static_cast<size_t>(channels_) + c] = PatternSample(next_, c);
      return count;
    }

   private:
    size_t frames_;
    int channels_;
    size_t next_;
  };

  size_t frames_;
  int channels_;
  mutable std::mutex mutex_;
  mutable std::condition_variable letGo_;
  bool held_ = false;
};

// --- Clips made from a source ---------------------------------------------------------

TEST(ClipFromSourceTest, KnowsItsLengthWithoutItsSamplesAndMakesThemOnceWhenFirstNeeded) {
  auto source = std::make_shared<PatternSource>(12345, 2);
  AudioClipPtr clip = AudioClip::MadeOnDemand("ramp", 2, kRate, 12345, source);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frameCount(), 12345u);
  EXPECT_FLOAT_EQ(clip->duration(), 12345.0f / kRate);
  EXPECT_FALSE(clip->streamed());
  EXPECT_FALSE(clip->samplesReady());
  EXPECT_EQ(source->opens, 0) << "knowing the length made nothing";

  // Several threads ask at once, as a worker making it ahead and a device playing it would.
  std::vector<std::thread> askers;
  std::vector<size_t> sizes(4);
  for (size_t i = 0; i < sizes.size(); ++i) askers.emplace_back([&, i] { sizes[i] = clip->samples().size(); });
  for (std::thread& asker : askers) asker.join();
  EXPECT_EQ(source->opens, 1);
  EXPECT_TRUE(clip->samplesReady());
  for (size_t size : sizes) EXPECT_EQ(size, 12345u * 2);
  EXPECT_EQ(clip->samples(), Pattern(12345, 2));
  EXPECT_TRUE(clip->makeError().empty());
}

TEST(ClipFromSourceTest, ASourceThatFailsOrGivesAnotherLengthLeavesNoSamplesAndSaysWhy) {
  const struct {
    const char* what;
    bool fail;
    long extraFrames;
  } cases[] = {{"fails", true, 0}, {"gives fewer frames", false, -1}, {"gives more frames", false, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto source = std::make_shared<PatternSource>(1000, 1);
    source->fail = c.fail;
    source->extraFrames = c.extraFrames;
    AudioClipPtr clip = AudioClip::MadeOnDemand("broken", 1, kRate, 1000, source);
    EXPECT_TRUE(clip->samples().empty());
    EXPECT_TRUE(clip->samplesReady()) << "a failure is not tried again";
    EXPECT_FALSE(clip->makeError().empty());
    std::string error;
    EXPECT_EQ(clip->OpenReader(0, &error), nullptr);
    EXPECT_EQ(error, clip->makeError());
  }
}

TEST(ClipFromSourceTest, TheNullBackendPlaysClipsFromSourcesToTheirLengthWithoutMakingThem) {
  Engine e;
  AudioSystem audio(std::make_unique<NullAudioBackend>());
  auto source = std::make_shared<PatternSource>(kRate / 2, 2);
  for (AudioClipPtr clip : {AudioClip::MadeOnDemand("effect", 2, kRate, kRate / 2, source),
                            AudioClip::Streamed("track", 2, kRate, kRate / 2, source)}) {
    SCOPED_TRACE(clip->name());
    auto& speaker = e.scene().CreateObject("speaker").AddComponent<AudioSource>();
    speaker.SetClip(clip);
    audio.Prepare(clip);
    speaker.Play();
    audio.Update(0.3f);
    EXPECT_TRUE(speaker.isPlaying());
    audio.Update(0.3f);
    EXPECT_FALSE(speaker.isPlaying()) << "ends where the clip would";

    speaker.SetLoop(true);
    speaker.Play();
    audio.Update(0.3f);
    audio.Update(0.3f);
    EXPECT_TRUE(speaker.isPlaying());
    EXPECT_NEAR(speaker.time(), 0.1f, 1e-4f) << "wraps at the clip's length";
    speaker.Stop();
  }
  EXPECT_EQ(source->opens, 0);
}

// --- A feed of blocks -----------------------------------------------------------------

// Takes blocks as they come until `frames` frames have come or the feed has ended.
std::vector<StreamFeed::Block> Drain(StreamFeed& feed, size_t frames) {
  std::vector<StreamFeed::Block> blocks;
  size_t got = 0;
  while (got < frames && !feed.ended()) {
    feed.WaitFor(1);
    if (std::optional<StreamFeed::Block> block = feed.Take()) {
      got += block->frames;
      blocks.push_back(std::move(*block));
    }
  }
  return blocks;
}

TEST(StreamFeedTest, GivesEveryFrameInOrderAndStartsOverWithoutAGapWhenItLoops) {
  const size_t length = StreamFeed::kBlockFrames * 3 + 1234;  // the last block is short
  auto clip = AudioClip::Streamed("ramp", 2, kRate, length, std::make_shared<PatternSource>(length, 2));
  const struct {
    const char* what;
    size_t firstFrame;
    bool loop;
    size_t frames;  // asked for
  } cases[] = {
      {"once from the start", 0, false, 10 * length},
      {"once from the middle", 5000, false, 10 * length},
      {"two and a half passes", 0, true, length * 5 / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StreamFeed feed(clip, c.firstFrame, c.loop);
    std::vector<StreamFeed::Block> blocks = Drain(feed, c.frames);
    std::vector<int16_t> heard, expected;
    size_t frame = c.firstFrame;
    for (const StreamFeed::Block& block : blocks) {
      EXPECT_EQ(block.firstFrame, frame);
      EXPECT_LE(block.firstFrame + block.frames, length) << "a block never spans the end";
      EXPECT_EQ(block.samples.size(), block.frames * 2);
      heard.insert(heard.end(), block.samples.begin(), block.samples.end());
      frame = (frame + block.frames) % length;
    }
    const std::vector<int16_t> pass = Pattern(length, 2);
    expected.assign(pass.begin() + static_cast<std::ptrdiff_t>(c.firstFrame * 2), pass.end());
    while (expected.size() < heard.size()) expected.insert(expected.end(), pass.begin(), pass.end());
    expected.resize(c.loop ? heard.size() : expected.size());
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(feed.ended(), !c.loop);
    EXPECT_TRUE(feed.error().empty());
  }
}

TEST(StreamFeedTest, LoopingSwitchedOffEndsAtTheEndOfAPassAndAFailureIsSaid) {
  const size_t length = StreamFeed::kBlockFrames * 2;
  auto source = std::make_shared<PatternSource>(length, 1);
  auto clip = AudioClip::Streamed("ramp", 1, kRate, length, source);
  StreamFeed feed(clip, 0, true);
  Drain(feed, length * 3);
  feed.SetLoop(false);
  std::vector<StreamFeed::Block> rest = Drain(feed, length * 100);
  ASSERT_FALSE(rest.empty());
  EXPECT_EQ(rest.back().firstFrame + rest.back().frames, length);
  EXPECT_TRUE(feed.ended());

  source->fail = true;
  StreamFeed broken(clip, 0, true);
  broken.WaitFor(1);
  EXPECT_TRUE(broken.ended());
  EXPECT_EQ(broken.error(), "clip 'ramp' cannot be streamed: out of ink");
}

// --- On a device ----------------------------------------------------------------------

// What a loopback device puts out for `clip` played on one source for `frames` frames,
// with the source's time after each block of `step` frames.
struct Heard {
  std::vector<float> output;
  std::vector<float> times;
};

Heard PlayOnLoopback(const AudioClipPtr& clip, bool loop, int frames, int step) {
  Heard heard;
  auto backend = OpenAlBackend::OpenLoopback(kRate);
  if (!backend) return heard;
  OpenAlBackend* device = backend.get();
  Engine e;
  AudioSystem audio(std::move(backend));
  auto& speaker = e.scene().CreateObject("speaker").AddComponent<AudioSource>();
  speaker.SetClip(clip);
  speaker.SetLoop(loop);
  speaker.Play();
  for (int done = 0; done < frames; done += step) {
    std::vector<float> part = device->Render(std::min(step, frames - done));
    heard.output.insert(heard.output.end(), part.begin(), part.end());
    audio.Update(0.0f);
    heard.times.push_back(speaker.isPlaying() ? speaker.time() : -1.0f);
  }
  return heard;
}

TEST(OpenAlLoopbackTest, ClipsMadeOnDemandOrStreamedSoundExactlyAsTheSameSamplesInMemory) {
  if (!OpenAlBackend::OpenLoopback(kRate)) GTEST_SKIP() << "OpenAL has no loopback device here";
  const size_t length = StreamFeed::kBlockFrames * 5 + 777;
  const int step = 1500;  // the game's frames do not line up with the blocks either
  const struct {
    const char* what;
    bool loop;
    int frames;
  } cases[] = {{"once, and silence after", false, static_cast<int>(length) + 6000},
               {"looping for three passes", true, static_cast<int>(length) * 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Heard inMemory =
        PlayOnLoopback(AudioClip::FromPcm16("ramp", Pattern(length, 2), 2, kRate), c.loop, c.frames, step);
    auto onDemandSource = std::make_shared<PatternSource>(length, 2);
    const Heard onDemand = PlayOnLoopback(AudioClip::MadeOnDemand("ramp", 2, kRate, length, onDemandSource), c.loop,
                                          c.frames, step);
    auto streamSource = std::make_shared<PatternSource>(length, 2);
    const Heard streamed =
        PlayOnLoopback(AudioClip::Streamed("ramp", 2, kRate, length, streamSource), c.loop, c.frames, step);

    ASSERT_EQ(inMemory.output.size(), static_cast<size_t>(c.frames) * 2);
    EXPECT_GT(*std::max_element(inMemory.output.begin(), inMemory.output.end()), 0.1f);
    EXPECT_EQ(onDemand.output, inMemory.output);
    EXPECT_EQ(onDemandSource->opens, 1) << "made when first played, once";
    EXPECT_EQ(streamed.output, inMemory.output) << "no block boundary or loop seam drops or repeats a frame";
    if (c.loop)
      EXPECT_GE(streamSource->opens, 3) << "each pass is read again: nothing is kept whole";
    else
      EXPECT_EQ(streamSource->opens, 1);
    ASSERT_EQ(streamed.times.size(), inMemory.times.size());
    for (size_t i = 0; i < inMemory.times.size(); ++i)
      EXPECT_NEAR(streamed.times[i], inMemory.times[i], 1e-4f) << "after block " << i << " (-1: not playing)";
  }
}

TEST(OpenAlLoopbackTest, StoppingAStreamNeverWaitsForItsSource) {
  auto backend = OpenAlBackend::OpenLoopback(kRate);
  if (!backend) GTEST_SKIP() << "OpenAL has no loopback device here";
  Engine e;
  AudioSystem audio(std::move(backend));
  auto source = std::make_shared<PatternSource>(kRate, 2);
  source->Hold();  // a track still making its first pass
  auto& speaker = e.scene().CreateObject("speaker").AddComponent<AudioSource>();
  speaker.SetClip(AudioClip::Streamed("track", 2, kRate, kRate, source));
  speaker.Play();
  audio.Update(0.0f);
  EXPECT_TRUE(speaker.isPlaying()) << "playing from the game's side while the source makes its blocks";
  speaker.Stop();
  audio.Update(0.0f);
  EXPECT_FALSE(speaker.isPlaying());
  EXPECT_EQ(source->opened, 0) << "Stop waited for the source to open";
  source->LetGo();
}

}  // namespace
}  // namespace engine
