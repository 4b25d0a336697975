#pragma once

#include <array>
#include <filesystem>
#include <future>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace zindra {

// The game's sounds, made by the synthesizer from the recipes in assets/sounds and kept
// once made. Effects (a few milliseconds each) can be rendered ahead on a worker thread;
// one asked for before that batch is done renders on the calling thread. Music tracks take
// a few hundred milliseconds each, so they always render on worker threads and are picked
// up when done.
//
// Main thread only, apart from the workers it starts itself.
class ClipLibrary {
 public:
  // The effects, by their number in Sound::Others.
  static constexpr std::array<std::string_view, 30> kEffectNames = {
      "Shoot",      "Hit",       "Explosion",  "Match",     "FireBall", "MoveBack",   "Pause",    "Win",
      "Fail",       "ChangeColor", "Warming",  "Text1",     "Text2",    "Text3",      "Text4",    "Boss1",
      "Boss2",      "Boss2_hit", "Boss3",      "StarLevel", "BallHidden", "Bang",     "Boss2_win", "Boss2_Move",
      "Boss2_Het",  "WinComplete", "FailOver", "Vatcan",    "Gem",      "Locked"};
  // By Sound::Button.
  static constexpr std::array<std::string_view, 1> kButtonNames = {"Click"};
  // By Music::Type; None has no track.
  static constexpr std::array<std::string_view, 5> kMusicNames = {"", "Home", "Main1", "Main2", "Main3"};
  // One per boss look.
  static constexpr std::array<std::string_view, 3> kBossSpawnNames = {"BossSpawn1", "BossSpawn2", "BossSpawn3"};
  static constexpr std::array<std::string_view, 3> kBossHitNames = {"BossHit1", "BossHit2", "BossHit3"};
  static constexpr std::array<std::string_view, 3> kBossShootNames = {"BossShoot1", "BossShoot2", "BossShoot3"};

  // `recipes` holds effects/ and music/.
  explicit ClipLibrary(std::filesystem::path recipes);
  ~ClipLibrary();
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // The library over the game's own recipes.
  static ClipLibrary& Shared();

  // Starts rendering those of these effects not made or under way yet on a worker thread.
  void PrefetchEffects(std::span<const std::string_view> names);
  // Waits for every prefetch: tools and tests.
  void FinishPrefetch();
  // Null (with one log line) when the recipe is missing or does not render.
  engine::AudioClipPtr Effect(std::string_view name);
  std::vector<engine::AudioClipPtr> Effects(std::span<const std::string_view> names);

  // Starts rendering a track in the background unless it has started already.
  void PrefetchMusic(std::string_view name);
  // The track once rendered, starting its render when needed; null while it is still
  // rendering and for good when it failed (see MusicFailed).
  engine::AudioClipPtr MusicIfReady(std::string_view name);
  bool MusicFailed(std::string_view name);
  // Waits for the track: tools and tests.
  engine::AudioClipPtr MusicNow(std::string_view name);

 private:
  struct Rendered {
    std::vector<int16_t> pcm;
    int channels = 1;
    int sampleRate = 0;
    std::string error;
  };
  struct Track {
    std::future<Rendered> pending;
    engine::AudioClipPtr clip;
    bool failed = false;
  };
  static Rendered RenderFile(std::filesystem::path file);
  engine::AudioClipPtr Finish(std::string_view name, Rendered rendered);
  using Batch = std::vector<std::pair<std::string, Rendered>>;
  static Batch RenderBatch(std::filesystem::path folder, std::vector<std::string> names);
  // Takes in the prefetch batches that are done; with `wait`, waits for all of them.
  void CollectBatches(bool wait);
  Track& TrackFor(std::string_view name);
  void Collect(std::string_view name, Track& track);

  std::filesystem::path recipes_;
  std::map<std::string, engine::AudioClipPtr, std::less<>> effects_;
  std::map<std::string, bool, std::less<>> failedEffects_;
  std::vector<std::future<Batch>> effectBatches_;
  std::map<std::string, bool, std::less<>> prefetching_;
  std::map<std::string, Track, std::less<>> music_;
};

}  // namespace zindra
