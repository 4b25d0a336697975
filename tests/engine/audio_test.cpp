/*
 * Tests sound from sample data up to mixed output. A source component starts voices on the backend
 * of the current audio system, and most tests use a backend that keeps a record of plays, so they
 * can read back which voices live, how loud they are and where they stand. Time is moved by hand
 * through Update, which lets positions be checked against simple sums. The later tests turn clips
 * into WAV bytes and back, feed the loader bad input, and render through an OpenAL loopback
 * device.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/openal_backend.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "tests/support/temp_folder.h"

namespace engine {
namespace {

AudioClipPtr Tone(const std::string& name, float seconds, int rate = 8000, float amplitude = 0.5f) {
  std::vector<float> samples(static_cast<size_t>(seconds * static_cast<float>(rate)));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / static_cast<float>(rate));
  return AudioClip::FromSamples(name, std::move(samples), rate);
}

// Gives the largest absolute sample, or 0 for an empty buffer. fmax returns its other operand when
// one is NaN, so a NaN sample leaves the peak as it was.
float Peak(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::fmax(peak, std::fabs(s));
  return peak;
}

// --- Choosing a backend ---------------------------------------------------------------

TEST(AudioSystemTest, FallsBackToNullBackendWithOneLogLineAndHeadlessNeverTriesADevice) {
  // With headless off the device is tried once, fails, and the fallback logs one line. With
  // headless on both counts must be 0, because choosing the null backend is then no failure.
  struct Case {
    bool headless;
    int expectedDeviceTries;
    size_t expectedLogLines;
  };
  for (const Case& c : {Case{false, 1, 1}, Case{true, 0, 0}}) {
    SCOPED_TRACE(c.headless ? "headless" : "no device");
    std::vector<std::string> lines;
    // The sink holds a reference to the local vector, so it has to be unset before the vector goes
    // away at the end of the pass.
    Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
    int tries = 0;
    AudioSystem::Config config;
    config.headless = c.headless;
    // Returning null plays the part of a machine with no usable sound device, and the counter
    // shows whether it was asked at all.
    config.openDevice = [&]() -> std::unique_ptr<AudioBackend> {
      ++tries;
      return nullptr;
    };
    {
      // The inner scope ends the audio system before the checks below, which expect Current to be
      // null again. Within it the audio system goes before the engine, as the reverse of their
      // declaration.
      Engine e;
      AudioSystem audio(config);
      auto* null = dynamic_cast<NullAudioBackend*>(&audio.backend());
      ASSERT_NE(null, nullptr);
      EXPECT_EQ(AudioSystem::Current(), &audio);

      auto& source = e.scene().CreateObject("speaker").AddComponent<AudioSource>();
      source.SetClip(Tone("beep", 0.5f));
      source.SetVolume(0.25f);
      source.SetLoop(true);
      // Moves the backend's clock to 0.1 before the play, so the recorded start time can be told
      // from a default of 0.
      audio.Update(0.1f);
      source.Play();

      ASSERT_EQ(null->played().size(), 1u);
      EXPECT_EQ(null->played()[0].clip, "beep");
      EXPECT_FLOAT_EQ(null->played()[0].volume, 0.25f);
      EXPECT_TRUE(null->played()[0].loop);
      EXPECT_NEAR(null->played()[0].time, 0.1, 1e-6);
    }
    Log::SetSink(nullptr);
    EXPECT_EQ(tries, c.expectedDeviceTries);
    EXPECT_EQ(lines.size(), c.expectedLogLines);
    EXPECT_EQ(AudioSystem::Current(), nullptr);
  }
}

// Must pass on machines with and without a sound device, so the expected log count follows from
// the backend that was chosen: one line for the fallback, none for a real device.
TEST(AudioSystemTest, DefaultDeviceOrFallbackNeverFails) {
  std::vector<std::string> lines;
  Log::SetSink([&](Log::Level, std::string_view line) { lines.emplace_back(line); });
  {
    AudioSystem audio(AudioSystem::Config{});
    const bool null = dynamic_cast<NullAudioBackend*>(&audio.backend()) != nullptr;
    EXPECT_EQ(lines.size(), null ? 1u : 0u);
  }
  Log::SetSink(nullptr);
}

// --- AudioSource on the null backend --------------------------------------------------

class AudioSourceTest : public ::testing::Test {
 protected:
  // The pool holds three one-shots, few enough for a test to overflow it. The static_cast is valid
  // because the backend was made as a NullAudioBackend just before.
  AudioSourceTest() : audio_(std::make_unique<NullAudioBackend>(), /*maxOneShots=*/3) {
    null_ = static_cast<NullAudioBackend*>(&audio_.backend());
    object_ = &e_.scene().CreateObject("speaker");
    source_ = &object_->AddComponent<AudioSource>();
    source_->SetClip(Tone("hum", 0.5f));
  }

  // Members are destroyed in reverse order, so the audio system ends while the engine and its
  // source still exist. The three raw pointers own nothing: one points into audio_, the others
  // into the engine's scene.
  Engine e_;
  AudioSystem audio_;
  NullAudioBackend* null_;
  GameObject* object_;
  AudioSource* source_;
};

TEST_F(AudioSourceTest, PlaysToTheEndOrLoops) {
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  // The clip lasts 0.5 s. The first step ends at 0.3, still inside it; the second would reach 0.6,
  // so the voice ends and the position goes back to 0.
  audio_.Update(0.3f);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.3f, 1e-4);
  audio_.Update(0.3f);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->time(), 0.0f);
  EXPECT_EQ(null_->liveVoiceCount(), 0u);

  source_->SetLoop(true);
  source_->Play();
  // Two steps of 0.3 make 0.6, and taking off one pass of 0.5 leaves the position at 0.1.
  audio_.Update(0.3f);
  audio_.Update(0.3f);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_NEAR(source_->time(), 0.1f, 1e-4);
  // Looping switched off mid-play ends at the end of the current pass.
  source_->SetLoop(false);
  // From 0.1 this step reaches 0.55, just past the end of the 0.5 s pass, and without looping the
  // voice ends there.
  audio_.Update(0.45f);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndPauseHoldsThePosition) {
  source_->Play();
  audio_.Update(0.2f);
  // A second Play replaces the running voice instead of adding one, hence a count of 1 and a
  // position of 0.
  source_->Play();
  EXPECT_EQ(null_->liveVoiceCount(), 1u);
  EXPECT_NEAR(source_->time(), 0.0f, 1e-6);

  audio_.Update(0.1f);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  // Ten times the clip's length: a paused voice that still moved would have ended by now.
  audio_.Update(5.0f);
  EXPECT_NEAR(source_->time(), 0.1f, 1e-4);
  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());

  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FALSE(source_->isPaused());
  EXPECT_EQ(null_->liveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyToWhatIsPlaying) {
  source_->SetVolume(0.8f);
  source_->Play();
  // A one-shot's gain is the source's volume times its own scale, here 0.8 * 0.5 = 0.4. The scale
  // is kept for later volume changes: at volume 0.5 the same voice goes to 0.25.
  source_->PlayOneShot(Tone("click", 0.1f), 0.5f);
  ASSERT_EQ(null_->played().size(), 2u);
  EXPECT_FLOAT_EQ(null_->played()[1].volume, 0.4f);

  source_->SetMute(true);
  // The backend numbers voices from 1 in the order they start, so 1 is the source's clip and 2 is
  // the click.
  for (VoiceId v = 1; v <= 2; ++v) EXPECT_EQ(null_->VoiceGain(v), 0.0f);
  source_->SetMute(false);
  source_->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(*null_->VoiceGain(1), 0.5f);
  EXPECT_FLOAT_EQ(*null_->VoiceGain(2), 0.25f);

  // Volume is held to the range 0 to 1, and NaN becomes 0, so it can't spread into the gains.
  source_->SetVolume(7.0f);
  EXPECT_EQ(source_->volume(), 1.0f);
  source_->SetVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(source_->volume(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapUpToThePoolAndStealTheOldest) {
  auto click = Tone("click", 0.2f);
  // The short step between plays gives each voice a different age, which makes voice 1 clearly the
  // oldest when the fourth play needs room.
  for (int i = 0; i < 3; ++i) {
    source_->PlayOneShot(click);
    audio_.Update(0.01f);
  }
  EXPECT_EQ(null_->liveVoiceCount(), 3u);
  EXPECT_FALSE(source_->isPlaying()) << "one-shots are not the source's clip";

  source_->PlayOneShot(click);
  EXPECT_EQ(null_->liveVoiceCount(), 3u);
  EXPECT_FALSE(null_->IsAlive(1)) << "the oldest one-shot makes room";
  EXPECT_TRUE(null_->IsAlive(4));

  // Longer than the whole 0.2 s click, so even the voice started last has run out.
  audio_.Update(0.25f);
  EXPECT_EQ(null_->liveVoiceCount(), 0u);
}

TEST_F(AudioSourceTest, EverythingStopsWhenTheObjectIsDisabledOrDestroyed) {
  // Two of these ends leave the source in place but inactive, and two remove it. Each must silence
  // both the looping clip, which would never end by itself, and the one-shot.
  enum class End { DisableComponent, DeactivateObject, DestroyComponent, DestroyObject };
  for (End end : {End::DisableComponent, End::DeactivateObject, End::DestroyComponent, End::DestroyObject}) {
    SCOPED_TRACE(static_cast<int>(end));
    GameObject& object = e_.scene().CreateObject("radio");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Tone("song", 2.0f));
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(Tone("click", 1.0f));
    ASSERT_EQ(null_->liveVoiceCount(), 2u);
    switch (end) {
      case End::DisableComponent: source.SetEnabled(false); break;
      case End::DeactivateObject: object.SetActive(false); break;
      case End::DestroyComponent: Destroy(source); break;
      case End::DestroyObject: Destroy(object); break;
    }
    // Destroy marks its target and the removal comes with a frame, so one frame runs before the
    // voices are counted.
    e_.Iterate(Engine::kHeadlessFrame);
    EXPECT_EQ(null_->liveVoiceCount(), 0u);
    // The source still exists only after these two ends. After the others the reference dangles
    // and must not be used.
    if (end == End::DisableComponent || end == End::DeactivateObject) {
      source.Play();
      EXPECT_FALSE(source.isPlaying()) << "a disabled source stays silent";
      Destroy(object);
      e_.Iterate(Engine::kHeadlessFrame);
    }
  }
}

TEST_F(AudioSourceTest, VoicesOfAnEarlierAudioSystemAreForgotten) {
  source_->Play();
  Log::SetSink([](Log::Level, std::string_view) {});  // the replaced system is worth a warning
  {
    // Becomes the current system while audio_ is still alive. Both backends count voices from 1,
    // so the id the source remembers also names a live voice on the new one; comparing ids alone
    // would make it claim or stop that voice.
    AudioSystem next(std::make_unique<NullAudioBackend>());
    auto& nextNull = static_cast<NullAudioBackend&>(next.backend());
    nextNull.Play(Tone("other", 1.0f), 1, false);  // takes voice id 1 on the new backend
    EXPECT_FALSE(source_->isPlaying());
    source_->Stop();
    EXPECT_TRUE(nextNull.IsAlive(1)) << "the source must not stop a voice it does not own";
  }
  Log::SetSink(nullptr);
  // No system: calls are dropped.
  source_->Play();
  // audio_ still lives here, but the end of the newer system does not make it current again.
  EXPECT_FALSE(source_->isPlaying());
}

// --- Clips ----------------------------------------------------------------------------

std::vector<uint8_t> WavBytes(uint16_t encoding, uint16_t channels, uint32_t rate, uint16_t bits,
                              const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out;
  // Writes the lowest byte first, as WAV requires: put(16, 4) gives 16, 0, 0, 0.
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF");
  put(static_cast<uint32_t>(36 + data.size()), 4);
  tag("WAVE");
  tag("LIST");  // an unrelated chunk of odd length first, as some writers emit
  // The size says 3 but four bytes follow, because RIFF chunks are padded to an even length and
  // the pad byte isn't counted. A reader that forgets the pad looks for the next chunk one byte
  // too early.
  put(3, 4);
  out.insert(out.end(), {'a', 'b', 'c', 0});
  tag("fmt ");
  put(16, 4);
  put(encoding, 2);
  put(channels, 2);
  put(rate, 4);
  // Bytes per second, then bytes per frame: mono 32-bit at 16000 gives 64000 and 4.
  put(rate * channels * bits / 8, 4);
  put(static_cast<uint32_t>(channels * bits / 8), 2);
  put(bits, 2);
  tag("data");
  put(static_cast<uint32_t>(data.size()), 4);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(AudioClipTest, WavRoundTripKeepsEverySample) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Eight values in two channels make four frames. Samples 4 to 6 hold 3, -3 and NaN, the inputs
  // that need clamping or replacing.
  auto clip = AudioClip::FromInterleaved("stereo", {0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -3.0f, nan, 0.25f}, 2, 22050);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frameCount(), 4u);
  EXPECT_EQ(clip->samples()[4], 32767) << "over-range samples clamp";
  EXPECT_EQ(clip->samples()[5], -32767);
  EXPECT_EQ(clip->samples()[6], 0) << "NaN is silence";

  // The process id keeps test runs in parallel from writing the same file.
  auto path = std::filesystem::temp_directory_path() / ("zindra-wav-" + std::to_string(::getpid()) + ".wav");
  ASSERT_TRUE(clip->WriteWavFile(path.string()));
  ClipLoad load = AudioClip::LoadFile(path.string());
  // Removed before the checks on the load, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(load) << load.error;
  EXPECT_EQ(load.clip->name(), path.stem().string());
  EXPECT_EQ(load.clip->channels(), 2);
  EXPECT_EQ(load.clip->sampleRate(), 22050);
  // Compared as 16-bit integers, so a sample off by one step would fail.
  EXPECT_EQ(load.clip->samples(), clip->samples());
}

TEST(AudioClipTest, DecodesFloatWav) {
  std::vector<float> values = {0.5f, -0.25f, 1.0f};
  std::vector<uint8_t> data(values.size() * 4);
  std::memcpy(data.data(), values.data(), data.size());
  // Encoding 3 is IEEE float in the WAV format; 1, used in the cases further down, is integer PCM.
  ClipLoad load = AudioClip::Decode("float", WavBytes(3, 1, 16000, 32, data));
  ASSERT_TRUE(load) << load.error;
  // Each value is scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, -0.25 gives
  // -8191.75 and so -8192.
  EXPECT_EQ(load.clip->samples(), (std::vector<int16_t>{16384, -8192, 32767}));
}

TEST(AudioClipTest, BadDataIsAnErrorNotACrash) {
  // Starts with the real Ogg mark, so the data gets past a check of the first bytes and fails
  // later. The filler is computed, not random, so a failure repeats.
  std::vector<uint8_t> garbageOgg = {'O', 'g', 'g', 'S'};
  for (int i = 0; i < 4000; ++i) garbageOgg.push_back(static_cast<uint8_t>((i * 7919) >> 3));
  std::vector<uint8_t> noise;
  for (int i = 0; i < 64; ++i) noise.push_back(static_cast<uint8_t>(i * 37));
  std::vector<uint8_t> truncated = WavBytes(1, 1, 8000, 16, {1, 2, 3, 4});
  // The file header and the LIST chunk take 24 bytes and the format tag 4 more, so a cut at 30
  // falls in the middle of that chunk's size field.
  truncated.resize(30);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"garbage after an Ogg mark", garbageOgg},
      {"noise", noise},
      {"WAV cut inside its format chunk", truncated},
      {"WAV with three channels", WavBytes(1, 3, 8000, 16, std::vector<uint8_t>(12))},
      {"8-bit WAV", WavBytes(1, 1, 8000, 8, std::vector<uint8_t>(8))},
      {"WAV with rate 0", WavBytes(1, 1, 0, 16, std::vector<uint8_t>(8))},
  };
  for (const Case& c : cases) {
    ClipLoad load = AudioClip::Decode("bad", c.bytes);
    EXPECT_FALSE(load) << c.what;
    EXPECT_FALSE(load.error.empty()) << c.what;
  }
  EXPECT_FALSE(AudioClip::LoadFile("/nonexistent/zindra/sound.ogg"));
}

// The loader has to look at what kind of file the path names before it reads, and each refusal
// names the path and the reason.
TEST(AudioClipTest, AFileThatIsNotRegularIsRefusedAtOnceWithItsPath) {
  zindra::testing::TempFolder folder;
  const std::string fifo = (folder / "music.ogg").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO with no writer: an ordinary open would wait here for good.
  ClipLoad load = AudioClip::LoadFile(fifo);
  EXPECT_FALSE(load);
  EXPECT_EQ(load.error, "cannot open " + fifo + ": a FIFO, not a regular file");
  load = AudioClip::LoadFile(folder.path().string());
  EXPECT_EQ(load.error, "cannot open " + folder.path().string() + ": a folder, not a regular file");
  load = AudioClip::LoadFile((folder / "none.wav").string());
  EXPECT_EQ(load.error, "cannot open " + (folder / "none.wav").string() + ": no such file");
}

// --- Rendering through OpenAL ---------------------------------------------------------

TEST(OpenAlLoopbackTest, PlayedClipReachesTheOutputAndStopSilencesIt) {
  auto backend = OpenAlBackend::OpenLoopback(44100);
  if (!backend) GTEST_SKIP() << "OpenAL has no loopback device here";
  // Taken before the move, since the audio system owns the backend afterwards. It stays valid as
  // long as audio lives.
  OpenAlBackend* device = backend.get();
  Engine e;
  AudioSystem audio(std::move(backend));
  auto& source = e.scene().CreateObject("speaker").AddComponent<AudioSource>();
  source.SetClip(Tone("tone", 1.0f, 44100, 0.8f));

  EXPECT_EQ(Peak(device->Render(2048)), 0.0f) << "silent before anything plays";
  source.Play();
  // 4410 frames are 0.1 s of a one-second tone. The limit is far below the tone's 0.8, leaving
  // room for what the mixer does to the level.
  EXPECT_GT(Peak(device->Render(4410)), 0.05f);
  EXPECT_TRUE(source.isPlaying());

  source.Stop();
  device->Render(4410);  // the mixer fades out over a few samples
  EXPECT_EQ(Peak(device->Render(4410)), 0.0f);
  audio.Update(0.1f);
}

}  // namespace
}  // namespace engine
