/*
 * Drives the music component frame by frame on a headless engine and watches its audio source:
 * which clip plays, at what volume, and what the backend was asked to play. A track change is a
 * fade spread over frames, so a test has to step the engine after Play before the new track can be
 * seen. The on/off switch lives in the stored preferences, which the tests save and reopen to see
 * it persist.
 */
#include "game/audio/music.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "game/audio/clip_library.h"
#include "game/progress/c_player_prefs.h"
#include "tests/game/audio/audio_fixture.h"

namespace zindra {
namespace {

using testing::NamedClip;

class MusicTest : public ::testing::Test, public testing::AudioFixture {
 protected:
  // The fixture is a base class, so its engine and scene exist before this reference is bound to
  // the component.
  MusicTest() : music(e.scene().CreateObject("music").AddComponent<Music>()) {
    // Indexed by Music::Type, with no clip in slot 0.
    music.musicClips = {nullptr, NamedClip("Home", 2), NamedClip("Main1", 2), NamedClip("Main2", 2), NamedClip("Main3", 2)};
  }
  std::string Playing() const {
    return music.audioSource->isPlaying() ? music.audioSource->clip()->name() : std::string("nothing");
  }
  void StartHome() {
    music.Play(Music::Type::Home);
    // A little longer than the half-second fade, so the track has started by the time it is
    // checked.
    Step(0.6f);
    ASSERT_EQ(Playing(), "Home");
  }

  Music& music;
};

TEST_F(MusicTest, RegistersItselfAndLoops) {
  EXPECT_EQ(Music::instance, &music);
  ASSERT_NE(music.audioSource, nullptr);
  EXPECT_TRUE(music.audioSource->loop());
}

TEST_F(MusicTest, ChangingTrackFadesOutForHalfASecondThenStartsAtFullVolume) {
  StartHome();
  EXPECT_EQ(music.audioSource->volume(), 1.0f);
  size_t playsBefore = backend->played().size();
  music.Play(Music::Type::Home);
  Frame();
  EXPECT_EQ(music.audioSource->volume(), 1.0f) << "asking for the playing track changes nothing";
  EXPECT_EQ(backend->played().size(), playsBefore);

  music.Play(Music::Type::Main1);
  // Play lowers the volume at once, so the first step is recorded before any frame runs.
  std::vector<float> fadeVolumes{music.audioSource->volume()};
  int frames = 0;
  // The limit of 120 frames ends the loop if the track never changes.
  while (Playing() == "Home" && frames < 120) {
    Frame();
    ++frames;
    if (Playing() == "Home" && music.audioSource->volume() != fadeVolumes.back())
      fadeVolumes.push_back(music.audioSource->volume());
  }
  ASSERT_EQ(fadeVolumes.size(), 5u);
  // Five steps of 0.2: 0.8, 0.6, 0.4, 0.2 and 0. The new track's full volume is not among them, as
  // recording stops once Home does.
  for (size_t i = 0; i < fadeVolumes.size(); ++i) EXPECT_NEAR(fadeVolumes[i], 0.8f - 0.2f * i, 1e-4f);
  double seconds = frames * engine::Engine::kHeadlessFrame;
  EXPECT_GE(seconds, 0.5 - 1e-6);
  // Steps fall on whole frames, so the change may come up to two frames late.
  EXPECT_LE(seconds, 0.5 + 2 * engine::Engine::kHeadlessFrame);
  EXPECT_EQ(Playing(), "Main1");
  EXPECT_EQ(music.audioSource->volume(), 1.0f);
  EXPECT_EQ(music.currentType, Music::Type::Main1);
}

TEST_F(MusicTest, WithMusicOffAChangeFadesToSilenceAndSwitchingOnResumesTheOldTrack) {
  StartHome();
  music.SetEnabled(false);
  EXPECT_EQ(Playing(), "Home") << "storing the switch alone leaves the music be";
  music.Play(Music::Type::Main2);
  Step(1);
  EXPECT_EQ(Playing(), "nothing");
  // The refused change leaves the type at Home, and that is the track resumed when music is
  // switched on again.
  EXPECT_EQ(music.currentType, Music::Type::Home);
  EXPECT_EQ(music.audioSource->volume(), 1.0f);
  for (const auto& name : Played()) EXPECT_EQ(name.find("Main2"), std::string::npos);

  music.SetEnabled(true, true);
  Step(0.6f);
  EXPECT_EQ(Playing(), "Home");
}

TEST_F(MusicTest, SwitchingOffWithUpdateStopsAtOnceAndTheSwitchPersists) {
  StartHome();
  music.SetEnabled(false, true);
  EXPECT_EQ(Playing(), "nothing");
  ASSERT_TRUE(CPlayerPrefs::Save());
  settings.Reopen();
  EXPECT_FALSE(Music::IsEnabled());
  EXPECT_TRUE(Music::IsMuted());
  music.Play(Music::Type::None);
  Step(0.6f);
  EXPECT_EQ(Playing(), "nothing");
}

TEST_F(MusicTest, ATrackWithNoClipGivenIsStreamedFromItsRecipeAndStartsAfterTheFade) {
  std::filesystem::path recipes = settings.folder() / "sounds";
  std::filesystem::create_directories(recipes / "music");
  std::ofstream(recipes / "music" / "Home.json") << R"({
    "type": "music", "bpm": 240, "beats_per_bar": 4, "bars": 1,
    "instruments": {"bass": {"oscillators": [{"wave": "sine"}]}},
    "patterns": {"a": "C3 D3 E3 F3"},
    "tracks": [{"instrument": "bass", "sequence": ["a"]}]
  })";
  ClipLibrary library(recipes);
  music.clipLibrary = &library;
  // With its slot empty, the track has to come from the clip library.
  music.musicClips[static_cast<size_t>(Music::Type::Home)] = nullptr;

  music.Play(Music::Type::Home);
  Step(0.5f);
  Frame();
  ASSERT_EQ(Playing(), "Home");
  EXPECT_TRUE(music.audioSource->clip()->streamed());
  EXPECT_EQ(music.audioSource->clip()->frameCount(), 44100u) << "one bar at 240 bpm";
  EXPECT_EQ(music.audioSource->volume(), 1.0f);
  // The component holds a plain pointer to the library, a local that dies before the fixture does,
  // so the component is destroyed first.
  e.scene().Destroy(music.gameObject());
  Frame();
}

}  // namespace
}  // namespace zindra
