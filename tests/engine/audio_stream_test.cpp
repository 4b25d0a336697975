/*
 * Checks that a sound made on demand or streamed in blocks is the same, sample for sample, as one
 * held in memory. PatternSource generates a known ramp and counts its openings, so tests can tell
 * both what was heard and how much work was done for it. Clips are tried at rising levels:
 * AudioClip alone, the null backend, a StreamFeed drained by hand, and whole AudioSystem runs on
 * an OpenAL loopback device whose rendered output is compared. Code that drives the device
 * directly keeps a raw pointer to the backend before moving it into AudioSystem.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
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
  // Values run from -10000 to 9999: frame 0 gives -10000 on channel 0 and -4997 on channel 1, and
  // frame 541 has wrapped round to -9983. As 37 shares no factor with 20000, a channel repeats
  // only after 20000 frames. The conversion to int comes before the subtraction because size_t has
  // no negative values.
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

  // Counts the call before waiting and again after, so a test can tell an opening that was asked
  // for from one that got through. The reader carries its own copies of the length and channels
  // and does not refer back to the source.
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
    // A negative extraFrames works through unsigned wraparound: 1000 frames and -1 give 999.
    return std::make_unique<Reader>(frames_ + extraFrames, channels_, firstFrame);
  }

  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  // held_ changes under the mutex, so a thread that has just tested it and is about to sleep
  // cannot miss the wake-up.
  void LetGo() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    letGo_.notify_all();
  }

  mutable std::atomic<int> opens{0};
  mutable std::atomic<int> opened{0};  // opens that have returned
  // Plain fields, unlike the atomic counters: set them only while no other thread can be inside
  // Open.
  bool fail = false;
  long extraFrames = 0;  // gives this many more (or fewer) frames than the clip says

 private:
  class Reader : public ClipReader {
   public:
    Reader(size_t frames, int channels, size_t next) : frames_(frames), channels_(channels), next_(next) {}
    // Returns frames, not samples, and fills whole frames only: room for 7 samples in stereo gives
    // 3 frames and leaves the seventh untouched. Fewer frames than fit means the end was reached;
    // after that it returns 0.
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
  // Each thread writes its own element of a vector sized beforehand, so the threads share nothing
  // but the clip and its source. All four must see the full size: whoever asks while the samples
  // are being made has to wait for them, not get an empty vector.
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
    // The clip is told 1000 frames, while the source gives 999 or 1001 in the last two cases.
    // Either counts as a failure, not as something to pad or cut.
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
  // Half a second of sound: two updates of 0.3 s pass its end at 0.5, and with looping leave it
  // 0.6 - 0.5 = 0.1 s into the second pass. The stated length is enough for this, which is why the
  // source is not opened.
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
  // Relies on ended() staying false while made blocks are still waiting, otherwise the tail would
  // be lost. Blocks are taken whole, so a looping feed may give part of a block more than was
  // asked for.
  while (got < frames && !feed.ended()) {
    feed.WaitFor(1);
    if (std::optional<StreamFeed::Block> block = feed.Take()) {
      got += block->frames;
      blocks.push_back(std::move(*block));
    }
  }
  return blocks;
}

constexpr StreamFeed::Making kMakings[] = {StreamFeed::Making::OnThread, StreamFeed::Making::InPlace};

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
    for (StreamFeed::Making making : kMakings) {
      SCOPED_TRACE(std::string(c.what) + (making == StreamFeed::Making::InPlace ? ", in place" : ", on a thread"));
      StreamFeed feed(clip, c.firstFrame, c.loop, making);
      EXPECT_EQ(feed.inPlace(), making == StreamFeed::Making::InPlace);
      std::vector<StreamFeed::Block> blocks = Drain(feed, c.frames);
      std::vector<int16_t> heard, expected;
      size_t frame = c.firstFrame;
      for (const StreamFeed::Block& block : blocks) {
        EXPECT_EQ(block.firstFrame, frame);
        EXPECT_LE(block.firstFrame + block.frames, length) << "a block never spans the end";
        EXPECT_EQ(block.samples.size(), block.frames * 2);
        heard.insert(heard.end(), block.samples.begin(), block.samples.end());
        // A block that ends exactly at `length` takes this back to 0, where the next pass must
        // begin.
        frame = (frame + block.frames) % length;
      }
      const std::vector<int16_t> pass = Pattern(length, 2);
      // Starts at the first sample of firstFrame, two per frame, so 5000 skips 10000 samples;
      // whole passes are then added until it is at least as long as what was heard.
      expected.assign(pass.begin() + static_cast<std::ptrdiff_t>(c.firstFrame * 2), pass.end());
      while (expected.size() < heard.size()) expected.insert(expected.end(), pass.begin(), pass.end());
      // A looping feed stops wherever Drain had enough, so the expectation is cut to match. For a
      // feed that plays once it keeps its full length, so a missing tail shows as a difference.
      expected.resize(c.loop ? heard.size() : expected.size());
      EXPECT_EQ(heard, expected);
      EXPECT_EQ(feed.ended(), !c.loop);
      EXPECT_TRUE(feed.error().empty());
    }
  }
}

TEST(StreamFeedTest, LoopingSwitchedOffEndsAtTheEndOfAPassAndAFailureIsSaid) {
  for (StreamFeed::Making making : kMakings) {
    SCOPED_TRACE(making == StreamFeed::Making::InPlace ? "in place" : "on a thread");
    const size_t length = StreamFeed::kBlockFrames * 2;
    auto source = std::make_shared<PatternSource>(length, 1);
    auto clip = AudioClip::Streamed("ramp", 1, kRate, length, source);
    StreamFeed feed(clip, 0, true, making);
    // Three full passes while looping. Blocks beyond them may be made already when looping is
    // switched off, so the test asks only that the feed stop at the end of some pass, not which
    // one.
    Drain(feed, length * 3);
    feed.SetLoop(false);
    std::vector<StreamFeed::Block> rest = Drain(feed, length * 100);
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(rest.back().firstFrame + rest.back().frames, length);
    EXPECT_TRUE(feed.ended());

    source->fail = true;
    StreamFeed broken(clip, 0, true, making);
    // WaitFor has to return on failure too, although no block ever comes; for a feed made in place
    // this call is also what opens the source.
    broken.WaitFor(1);
    EXPECT_TRUE(broken.ended());
    EXPECT_EQ(broken.error(), "clip 'ramp' cannot be streamed: out of ink");
    EXPECT_FALSE(broken.Take());
  }
}

TEST(StreamFeedTest, MadeInPlaceItMakesABlockOnlyWhenOneIsTakenAndNothingOnceStopped) {
  const size_t length = StreamFeed::kBlockFrames * 20;
  auto source = std::make_shared<PatternSource>(length, 2);
  auto clip = AudioClip::Streamed("ramp", 2, kRate, length, source);
  StreamFeed feed(clip, 0, false, StreamFeed::Making::InPlace);
  EXPECT_EQ(source->opens, 0) << "nothing is made before it is needed";
  EXPECT_FALSE(feed.finished());
  // Take is called without WaitFor, so each call has to make its block itself; one reader serves
  // them all, as the single opening shows.
  for (size_t i = 0; i < 3; ++i) {
    std::optional<StreamFeed::Block> block = feed.Take();
    ASSERT_TRUE(block);
    EXPECT_EQ(block->firstFrame, i * StreamFeed::kBlockFrames);
  }
  EXPECT_EQ(source->opens, 1);
  // Makes two blocks ahead, exactly the two that can still be taken after Stop.
  feed.WaitFor(2);
  feed.Stop();
  EXPECT_TRUE(feed.finished()) << "a voice that stops keeps no feed made in place waiting";
  EXPECT_TRUE(feed.Take()) << "what was made before the stop can still be taken";
  EXPECT_TRUE(feed.Take());
  EXPECT_FALSE(feed.Take()) << "and no more";
}

// --- On a device ----------------------------------------------------------------------

// What a loopback device puts out for `clip` played on one source for `frames` frames,
// with the source's time after each block of `step` frames.
struct Heard {
  // Interleaved stereo, two floats per frame; `times` has one entry per rendered part, in seconds,
  // with -1 for not playing.
  std::vector<float> output;
  std::vector<float> times;
};

Heard PlayOnLoopback(const AudioClipPtr& clip, bool loop, int frames, int step,
                     StreamFeed::Making making = StreamFeed::Making::OnThread) {
  Heard heard;
  auto backend = OpenAlBackend::OpenLoopback(kRate);
  // The result is empty without a loopback device. Callers check for one first, since two empty
  // results would compare equal.
  if (!backend) return heard;
  // AudioSystem takes over the backend below, so this pointer is good only as long as `audio`
  // lives.
  OpenAlBackend* device = backend.get();
  device->SetStreamMaking(making);
  Engine e;
  AudioSystem audio(std::move(backend));
  auto& speaker = e.scene().CreateObject("speaker").AddComponent<AudioSource>();
  speaker.SetClip(clip);
  speaker.SetLoop(loop);
  speaker.Play();
  for (int done = 0; done < frames; done += step) {
    std::vector<float> part = device->Render(std::min(step, frames - done));
    heard.output.insert(heard.output.end(), part.begin(), part.end());
    // Passes no game time: the sound has moved on by the frames just rendered, and that is the
    // time read next.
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
    const Heard streamedInPlace =
        PlayOnLoopback(AudioClip::Streamed("ramp", 2, kRate, length, std::make_shared<PatternSource>(length, 2)),
                       c.loop, c.frames, step, StreamFeed::Making::InPlace);

    ASSERT_EQ(inMemory.output.size(), static_cast<size_t>(c.frames) * 2);
    // Silence would compare equal to silence, so the reference must be audible first. The ramp's
    // peak of 9999 is about 0.31 of full scale.
    EXPECT_GT(*std::max_element(inMemory.output.begin(), inMemory.output.end()), 0.1f);
    // Compared exactly, not within a tolerance: the same 16-bit samples take the same way through
    // the mixer, so a single frame out of place shows.
    EXPECT_EQ(onDemand.output, inMemory.output);
    EXPECT_EQ(onDemandSource->opens, 1) << "made when first played, once";
    EXPECT_EQ(streamed.output, inMemory.output) << "no block boundary or loop seam drops or repeats a frame";
    EXPECT_EQ(streamedInPlace.output, inMemory.output);
    if (c.loop)
      EXPECT_GE(streamSource->opens, 3) << "each pass is read again: nothing is kept whole";
    else
      EXPECT_EQ(streamSource->opens, 1);
    ASSERT_EQ(streamed.times.size(), inMemory.times.size());
    for (size_t i = 0; i < inMemory.times.size(); ++i)
      EXPECT_NEAR(streamed.times[i], inMemory.times[i], 1e-4f) << "after block " << i << " (-1: not playing)";
  }
}

// The game's frames as a device playing along hears them: each frame's Update alone feeds
// the sources, then the device plays the frame's length of sound.
Heard PlayLive(const AudioClipPtr& clip, bool loop, const std::vector<int>& frameLengths) {
  Heard heard;
  auto backend = OpenAlBackend::OpenLoopback(kRate);
  if (!backend) return heard;
  OpenAlBackend* device = backend.get();
  device->SetStreamMaking(StreamFeed::Making::InPlace);
  AudioSystem audio(std::move(backend));
  const VoiceId voice = audio.PlayVoice(clip, 1.0f, loop);
  // Each Update gets the length of the frame before it: 0 for the first, and 735 / 44100, a
  // sixtieth of a second, after an ordinary one. A late frame is thus reported only after its
  // sound has been drawn from the queue.
  float elapsed = 0;
  for (int frames : frameLengths) {
    audio.Update(elapsed);
    std::vector<float> part = device->Render(frames, OpenAlBackend::Pace::Live);
    heard.output.insert(heard.output.end(), part.begin(), part.end());
    elapsed = static_cast<float>(frames) / kRate;
    heard.times.push_back(device->IsPlaying(voice) ? device->Time(voice) : -1.0f);
  }
  return heard;
}

TEST(OpenAlLoopbackTest, AStreamMadeInPlaceIsFedByTheFramesAloneAndOutlastsAFrameThatComesLate) {
  if (!OpenAlBackend::OpenLoopback(kRate)) GTEST_SKIP() << "OpenAL has no loopback device here";
  const size_t length = StreamFeed::kBlockFrames * 5 + 777;
  // 60 frames a second, with a frame a tenth of a second late right after the start, while
  // the queue is still filling, and another once it is full.
  std::vector<int> frameLengths;
  // i is also the index of the entry being added, so entries 1 and 150 are 4410 frames long and
  // the other 398 are 735: 301350 frames in all, about 6.8 seconds.
  for (int i = 0; frameLengths.size() < 400; ++i) frameLengths.push_back(i == 1 || i == 150 ? kRate / 10 : 735);
  const struct {
    const char* what;
    bool loop;
  } cases[] = {{"once, and silence after", false}, {"looping", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Heard inMemory = PlayLive(AudioClip::FromPcm16("ramp", Pattern(length, 2), 2, kRate), c.loop, frameLengths);
    const Heard streamed = PlayLive(AudioClip::Streamed("ramp", 2, kRate, length, std::make_shared<PatternSource>(length, 2)),
                                    c.loop, frameLengths);
    // With two floats per frame this asks for more than two clip lengths, enough to take in a loop
    // seam or the silence after the end.
    ASSERT_GT(inMemory.output.size(), length * 2 * 2) << "plays past the clip's end";
    EXPECT_EQ(streamed.output, inMemory.output) << "the source never ran dry between frames";
    ASSERT_EQ(streamed.times.size(), inMemory.times.size());
    for (size_t i = 0; i < inMemory.times.size(); ++i)
      EXPECT_NEAR(streamed.times[i], inMemory.times[i], 1e-4f) << "after frame " << i << " (-1: not playing)";
    EXPECT_EQ(streamed.times.back() < 0, !c.loop) << "ends at the clip's end unless it loops";
  }
}

float Loudest(const std::vector<float>& output) {
  float loudest = 0;
  for (float sample : output) loudest = std::max(loudest, std::fabs(sample));
  return loudest;
}

TEST(OpenAlLoopbackTest, SoundAskedForWhileTheOutputIsHeldKeepsItsTimeAndStartsWhereThatTimeHasCome) {
  if (!OpenAlBackend::OpenLoopback(kRate)) GTEST_SKIP() << "OpenAL has no loopback device here";
  const size_t trackLength = kRate;  // a second
  // A fifth of a second, shorter than the quarter between updates, so each effect has run out
  // before the next is started.
  auto effect = AudioClip::FromPcm16("effect", Pattern(kRate / 5, 2), 2, kRate);
  auto track = [&] {
    return AudioClip::Streamed("track", 2, kRate, trackLength, std::make_shared<PatternSource>(trackLength, 2));
  };
  const int heardFrames = kRate / 4;
  // The music alone, from a quarter of a second in.
  std::vector<float> expected;
  {
    auto reference = OpenAlBackend::OpenLoopback(kRate);
    OpenAlBackend* device = reference.get();
    device->SetStreamMaking(StreamFeed::Making::InPlace);
    AudioSystem audio(std::move(reference));
    const VoiceId music = audio.PlayVoice(track(), 1.0f, true);
    // Puts the reference at the point the held music should reach, without holding anything.
    device->SetTime(music, 0.25f);
    audio.Update(0.0f);
    expected = device->Render(heardFrames, OpenAlBackend::Pace::Live);
  }
  ASSERT_GT(Loudest(expected), 0.1f);

  // A page not touched yet: effects go off every quarter of a second and the music has
  // started, for a second and a quarter.
  auto backend = OpenAlBackend::OpenLoopback(kRate);
  OpenAlBackend* device = backend.get();
  // Captured by reference, so flipping it later is enough. It has to outlive the backend, which
  // belongs to `audio` and is destroyed first.
  bool running = false;
  device->SetOutputRunning([&] { return running; });
  device->SetStreamMaking(StreamFeed::Making::InPlace);
  AudioSystem audio(std::move(backend));
  const VoiceId music = audio.PlayVoice(track(), 1.0f, true);
  std::vector<VoiceId> effects;
  // Five updates of 0.25 s make 1.25 s: one whole pass of the one-second track and 0.25 s of the
  // next.
  for (int i = 0; i < 5; ++i) {
    effects.push_back(audio.PlayOneShot(effect, 1.0f));
    audio.Update(0.25f);
    EXPECT_EQ(Loudest(device->Render(kRate / 4, OpenAlBackend::Pace::Live)), 0.0f) << "nothing heard while held";
  }
  EXPECT_TRUE(device->IsPlaying(music));
  EXPECT_NEAR(device->Time(music), 0.25f, 1e-4f) << "looped once while held";
  for (VoiceId voice : effects) EXPECT_NE(voice, 0u);
  for (VoiceId voice : effects) EXPECT_FALSE(device->IsAlive(voice)) << "each effect ended in its time";

  running = true;
  // Adds no time, so the music is still due at 0.25 s when the sound starts.
  audio.Update(0.0f);
  EXPECT_EQ(device->Render(heardFrames, OpenAlBackend::Pace::Live), expected)
      << "the music from where its time had come to, and no effect piled up";
}

TEST(OpenAlLoopbackTest, StoppingAStreamNeverWaitsForItsSource) {
  auto backend = OpenAlBackend::OpenLoopback(kRate);
  if (!backend) GTEST_SKIP() << "OpenAL has no loopback device here";
  Engine e;
  AudioSystem audio(std::move(backend));
  auto source = std::make_shared<PatternSource>(kRate, 2);
  // Held before the clip can reach the source, so no opening can slip through: each one blocks
  // until LetGo or until ten seconds have passed.
  source->Hold();  // a track still making its first pass
  auto& speaker = e.scene().CreateObject("speaker").AddComponent<AudioSource>();
  speaker.SetClip(AudioClip::Streamed("track", 2, kRate, kRate, source));
  speaker.Play();
  audio.Update(0.0f);
  EXPECT_TRUE(speaker.isPlaying()) << "playing from the game's side while the source makes its blocks";
  speaker.Stop();
  audio.Update(0.0f);
  EXPECT_FALSE(speaker.isPlaying());
  // `opens` may already be 1 here, with a thread waiting inside Open; only `opened` tells that
  // Stop returned before it got through.
  EXPECT_EQ(source->opened, 0) << "Stop waited for the source to open";
  // Frees a waiting opening before the test's objects are torn down, so none of them has to sit
  // out the ten seconds.
  source->LetGo();
}

}  // namespace
}  // namespace engine
