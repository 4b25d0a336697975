#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace zindra {

// Clips a scene keeps at hand for its own effects and buttons; they do nothing by themselves.
class OtherSound : public engine::Component {
 public:
  std::vector<engine::AudioClipPtr> audioClips;
};

class ButtonSound : public engine::Component {
 public:
  std::vector<engine::AudioClipPtr> audioClips;
};

}  // namespace zindra
