#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/engine.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra::testing {

// A short silent clip; the null backend only records its name.
inline engine::AudioClipPtr NamedClip(const std::string& name, float seconds = 0.05f) {
  return engine::AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.0f), 8000);
}

// Settings in a temporary folder, an engine and a recording audio system.
struct AudioFixture {
  AudioFixture() : audio(std::make_unique<engine::NullAudioBackend>()) {
    backend = static_cast<engine::NullAudioBackend*>(&audio.backend());
  }
  void Step(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += static_cast<float>(engine::Engine::kHeadlessFrame)) Frame();
  }
  void Frame() {
    e.Iterate(engine::Engine::kHeadlessFrame);
    audio.Update(static_cast<float>(engine::Engine::kHeadlessFrame));
  }
  // Names and volumes of every play so far, as "name@volume".
  std::vector<std::string> Played() const {
    std::vector<std::string> out;
    for (const auto& play : backend->played()) out.push_back(play.clip + "@" + std::to_string(play.volume).substr(0, 4));
    return out;
  }

  TempSettings settings;
  engine::AudioSystem audio;
  engine::NullAudioBackend* backend = nullptr;
  engine::Engine e;
};

}  // namespace zindra::testing
