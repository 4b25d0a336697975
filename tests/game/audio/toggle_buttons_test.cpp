/*
 * Clicks sound, music and plain toggles and checks the stored switches, the state of the audio
 * sources, the picture shown and the clips played. The constructor builds one Sound and one Music
 * player that the tests share with their toggles. MakeToggle then adds a toggle and runs one
 * frame, so a switch that the toggle should find already set must be changed before that call.
 */
#include "game/audio/toggle_buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/audio/music.h"
#include "game/audio/sound.h"
#include "tests/game/audio/audio_fixture.h"

namespace zindra {
namespace {

using testing::NamedClip;

class ToggleButtonsTest : public ::testing::Test, public testing::AudioFixture {
 protected:
  ToggleButtonsTest() {
    auto& players = e.scene().CreateObject("players");
    // Inactive while the clip lists are filled, so that the activation below finds them complete.
    players.SetActive(false);
    sound = &players.AddComponent<Sound>();
    sound->buttonClips = {NamedClip("Click")};
    sound->otherClips.assign(Sound::kOthersCount, NamedClip("effect"));
    music = &players.AddComponent<Music>();
    // The null entry takes index 0, which puts Home at 1 and Main1 at 2.
    music->musicClips = {nullptr, NamedClip("Home", 2), NamedClip("Main1", 2), NamedClip("Main2", 2),
                         NamedClip("Main3", 2)};
    players.SetActive(true);
    // The two pictures differ in uv.x alone, 0 against 0.5, and Shows tells them apart by that.
    onSprite.sprite.uv = {0, 0, 0.5f, 1};
    offSprite.sprite.uv = {0.5f, 0, 0.5f, 1};
  }

  // The pictures are assigned before Frame runs, so the toggle has both on its first frame.
  template <class T>
  T& MakeToggle() {
    auto& object = e.scene().CreateObject("toggle");
    object.AddComponent<engine::UiImage>();
    object.AddComponent<engine::Button>();
    T& toggle = object.AddComponent<T>();
    toggle.on = onSprite;
    toggle.off = offSprite;
    Frame();
    return toggle;
  }
  static bool Shows(const TButton& toggle, const engine::UiSprite& sprite) {
    const auto& uv = toggle.GetComponent<engine::UiImage>()->sprite.sprite.uv;
    return uv.x == sprite.sprite.uv.x;
  }
  void Click(TButton& toggle) { toggle.GetComponent<engine::Button>()->Click(); }

  Sound* sound = nullptr;
  Music* music = nullptr;
  engine::UiSprite onSprite, offSprite;
};

TEST_F(ToggleButtonsTest, SoundToggleOffStoresMutesAndItsOwnClicksAreSilent) {
  auto& toggle = MakeToggle<ButtonSoundToggle>();
  EXPECT_TRUE(toggle.isOn);
  EXPECT_TRUE(Shows(toggle, onSprite));
  Click(toggle);
  EXPECT_FALSE(Sound::IsEnabled());
  EXPECT_TRUE(sound->audioSource->mute());
  EXPECT_TRUE(Shows(toggle, offSprite));
  // One click plays the clip twice, once on each side of the switch: at full volume while sound is
  // on, then at zero once it is muted.
  EXPECT_EQ(Played(), (std::vector<std::string>{"Click@1.00", "Click@0.00"}));

  backend->ClearPlayed();
  Click(toggle);
  EXPECT_TRUE(Sound::IsEnabled());
  EXPECT_FALSE(sound->audioSource->mute());
  EXPECT_TRUE(Shows(toggle, onSprite));
  EXPECT_EQ(Played(), (std::vector<std::string>{"Click@0.00", "Click@1.00"}));
}

TEST_F(ToggleButtonsTest, TogglesShowTheStoredSwitchesOnTheirFirstFrame) {
  sound->SetEnabled(false);
  music->SetEnabled(false);
  EXPECT_TRUE(Shows(MakeToggle<ButtonSoundToggle>(), offSprite));
  EXPECT_TRUE(Shows(MakeToggle<ButtonMusicToggle>(), offSprite));
}

TEST_F(ToggleButtonsTest, MusicToggleStopsAndResumesTheTrack) {
  music->Play(Music::Type::Home);
  Step(0.6f);
  auto& toggle = MakeToggle<ButtonMusicToggle>();
  Click(toggle);
  EXPECT_FALSE(Music::IsEnabled());
  EXPECT_FALSE(music->audioSource->isPlaying());
  EXPECT_TRUE(Shows(toggle, offSprite));
  Click(toggle);
  // The stop is checked straight after the click, but the restart is given 0.6 s first.
  Step(0.6f);
  EXPECT_TRUE(Music::IsEnabled());
  ASSERT_TRUE(music->audioSource->isPlaying());
  // Nothing calls Play again, so the track has to be remembered across the switch.
  EXPECT_EQ(music->audioSource->clip()->name(), "Home");
}

TEST_F(ToggleButtonsTest, APlainToggleFlipsItsPictureWithAClick) {
  auto& toggle = MakeToggle<TButton>();
  Click(toggle);
  EXPECT_FALSE(toggle.isOn);
  EXPECT_TRUE(Shows(toggle, offSprite));
  // One entry here, where the sound toggle gives two per click.
  EXPECT_EQ(Played(), (std::vector<std::string>{"Click@1.00"}));
  EXPECT_TRUE(Sound::IsEnabled()) << "a plain toggle switches nothing";
}

}  // namespace
}  // namespace zindra
