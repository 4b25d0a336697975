#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace zindra {

// The game's sounds, made by the synthesizer from the recipes in assets/sounds. A clip
// knows its length at once (the build measured the game's own recipes) and its samples are
// made only when a device needs them: an effect is rendered whole on the device's worker
// when first played or prepared, a track is streamed as it plays. Without a device nothing
// is ever rendered. A recipe the build did not measure (an edited one) is rendered when
// first asked for, to learn its length.
//
// Main thread only.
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
  ClipLibrary(const ClipLibrary&) = delete;
  ClipLibrary& operator=(const ClipLibrary&) = delete;

  // The library over the game's own recipes.
  static ClipLibrary& Shared();

  // Null (with one log line) when the recipe is missing or does not render; kept once made.
  engine::AudioClipPtr Effect(std::string_view name);
  std::vector<engine::AudioClipPtr> Effects(std::span<const std::string_view> names);
  // Has the sound device, if there is one, make these effects ahead, off the main thread.
  void PrefetchEffects(std::span<const std::string_view> names);

  // A music track, streamed from its recipe; null (with one log line) when the recipe is
  // missing or is not music that renders.
  engine::AudioClipPtr Track(std::string_view name);

 private:
  engine::AudioClipPtr MakeEffect(const std::string& name) const;
  engine::AudioClipPtr MakeTrack(const std::string& name) const;

  std::filesystem::path recipes_;
  // Null for a sound that cannot be made, so it is said once.
  std::map<std::string, engine::AudioClipPtr, std::less<>> effects_;
  std::map<std::string, engine::AudioClipPtr, std::less<>> tracks_;
};

}  // namespace zindra
