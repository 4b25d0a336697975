/*
 * Covers the effect player and the boss sound player by reading back what the null backend was
 * asked to play, as name@volume. The effect player uses one source for effects and clicks, so a
 * volume set by one play carries over to the next. Its on/off switch is stored in the preferences
 * and mutes that source, while the boss sounds have a source of their own.
 */
#include "game/audio/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/audio/sound_manager.h"
#include "game/progress/c_player_prefs.h"
#include "game/progress/pref_keys.h"
#include "tests/game/audio/audio_fixture.h"

namespace zindra {
namespace {

using testing::NamedClip;

class SoundTest : public ::testing::Test, public testing::AudioFixture {
 protected:
  // Clips are given before the object wakes, as a scene template would.
  Sound& MakeSound() {
    auto& object = e.scene().CreateObject("sound");
    object.SetActive(false);
    Sound& sound = object.AddComponent<Sound>();
    sound.buttonClips = {NamedClip("Click")};
    // The name carries the slot number, so a recorded play shows which entry of Others was used:
    // Win is effect7.
    for (int i = 0; i < Sound::kOthersCount; ++i) sound.otherClips.push_back(NamedClip("effect" + std::to_string(i)));
    object.SetActive(true);
    Frame();
    return sound;
  }
};

TEST_F(SoundTest, TheEffectVolumeStaysForLaterClicks) {
  Sound& sound = MakeSound();
  EXPECT_EQ(Sound::instance, &sound);
  sound.PlayButton();
  sound.Play(Sound::Others::Win, 0.5f);
  sound.PlayButton();
  sound.Play(Sound::Others::Gem, 0.25f);
  sound.PlayButton();
  // A click sets no volume of its own: it plays at 1.00 at first, at 0.50 after Win and at 0.25
  // after Gem.
  EXPECT_EQ(Played(), (std::vector<std::string>{"Click@1.00", "effect7@0.50", "Click@0.50", "effect28@0.25",
                                                 "Click@0.25"}));
}

TEST_F(SoundTest, SoundOffMutesEffectsAndClicksAndPersists) {
  Sound& sound = MakeSound();
  sound.SetEnabled(false);
  EXPECT_TRUE(sound.audioSource->mute());
  sound.Play(Sound::Others::Win, 0.5f);
  sound.PlayButton();
  // Muted plays may still reach the backend, so the test looks at their volume and not for an
  // empty list.
  for (const auto& play : backend->played()) EXPECT_EQ(play.volume, 0.0f) << play.clip;

  engine::AudioSource& other = e.scene().CreateObject("other").AddComponent<engine::AudioSource>();
  other.SetClip(NamedClip("jingle", 1));
  // A source handed in from outside is not started at all while sound is off.
  sound.Play(other);
  EXPECT_FALSE(other.isPlaying());

  ASSERT_TRUE(CPlayerPrefs::Save());
  settings.Reopen();
  EXPECT_TRUE(Sound::IsMuted());
  // The first player goes before the next is made, so the mute seen below can only come from the
  // stored switch.
  e.scene().Destroy(sound.gameObject());
  Frame();
  Sound& next = MakeSound();
  EXPECT_TRUE(next.audioSource->mute()) << "the first frame applies the stored switch";
  next.SetEnabled(true);
  EXPECT_FALSE(next.audioSource->mute());
  next.Play(other);
  EXPECT_TRUE(other.isPlaying());
}

TEST_F(SoundTest, ANumberWithoutAClipPlaysNothing) {
  Sound& sound = MakeSound();
  // Valid numbers run from 0 to kOthersCount - 1; these two calls try the values just outside each
  // end.
  sound.Play(static_cast<Sound::Others>(Sound::kOthersCount), 0.5f);
  sound.Play(static_cast<Sound::Others>(-1), 0.5f);
  sound.Play(engine::AudioClipPtr());
  EXPECT_TRUE(backend->played().empty());
}

TEST_F(SoundTest, EmptySlotsAreFilledFromTheRecipes) {
  // Added to an active object with no clips given, unlike MakeSound, so the slots have to be
  // filled by the component itself.
  Sound& sound = e.scene().CreateObject("sound").AddComponent<Sound>();
  Frame();
  ASSERT_EQ(sound.otherClips.size(), static_cast<size_t>(Sound::kOthersCount));
  sound.Play(Sound::Others::Win, 0.5f);
  sound.PlayButton();
  // The names are now those of the recipes, and the click again keeps the effect's volume.
  EXPECT_EQ(Played(), (std::vector<std::string>{"Win@0.50", "Click@0.50"}));
}

TEST_F(SoundTest, BossSoundsPlayOnTheirOwnSourceWhateverTheSwitch) {
  Sound& sound = MakeSound();
  sound.SetEnabled(false);
  auto& object = e.scene().CreateObject("boss sounds");
  object.SetActive(false);
  SoundManager& manager = object.AddComponent<SoundManager>();
  manager.Sound = {NamedClip("spawn")};
  manager.SoundHit = {NamedClip("hit")};
  manager.SoundShoot = {NamedClip("shot2"), NamedClip("shot3"), NamedClip("shot4")};
  object.SetActive(true);
  EXPECT_EQ(SoundManager::instance, &manager);
  ASSERT_NE(manager.audioFx, nullptr);
  EXPECT_FALSE(manager.audioFx->isPlaying());

  manager.SoundShootsSKin2();
  manager.SoundShootsSKin3();
  manager.SoundShootsSKin4();
  manager.SoundHits();
  manager.OnplayButtonSound();
  // The shots for skins 2, 3 and 4 sit in slots 0, 1 and 2. All five plays are at full volume
  // although the effect switch is off.
  EXPECT_EQ(Played(), (std::vector<std::string>{"shot2@1.00", "shot3@1.00", "shot4@1.00", "hit@1.00", "spawn@1.00"}));
}

}  // namespace
}  // namespace zindra
