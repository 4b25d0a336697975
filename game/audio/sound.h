#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace zindra {

// Short effects: button clicks and game events, on one effects source that is muted
// while sound is switched off ("sound_enabled").
class Sound : public engine::Component {
 public:
  enum class Button { Default = 0 };
  // The number is the index into otherClips; callers may pass a computed number.
  enum class Others {
    Shoot = 0,
    Hit,
    Explosion,
    Match,
    FireBall,
    MoveBack,
    Pause,
    Win,
    Fail,
    ChangeColor,
    Warming,
    Text1,
    Text2,
    Text3,
    Text4,
    Boss1,
    Boss2,
    Boss2_hit,
    Boss3,
    StarLevel,
    BallHidden,
    Bang,
    Boss2_win,
    Boss2_Move,
    Boss2_Het,
    WinComplete,
    FailOver,
    Vatcan,
    Gem,
    Locked,
  };
  static constexpr int kOthersCount = static_cast<int>(Others::Locked) + 1;

  static inline Sound* instance = nullptr;

  engine::AudioSource* audioSource = nullptr;
  engine::AudioSource* loopAudioSource = nullptr;
  std::vector<engine::AudioClipPtr> buttonClips;
  std::vector<engine::AudioClipPtr> otherClips;

  static bool IsEnabled();
  static bool IsMuted() { return !IsEnabled(); }
  void SetEnabled(bool enabled);
  void UpdateSetting();
  void PlayButton(Button type = Button::Default);
  void Play(Others type, float volume = 0.5f);
  void Play(const engine::AudioClipPtr& clip);
  void Play(engine::AudioSource& source);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace zindra
