#pragma once

#include "engine/scene/component.h"

namespace zindra {

// Marks the root of the services object that survives every scene change (the screen
// fader, music, sound, the job worker). Scene controllers make it only while none
// exists, so there is one per run.
class DonotDestroyOnLoad : public engine::Component {
 public:
  static inline DonotDestroyOnLoad* instance = nullptr;

  // The template scene controllers copy when no such object exists yet.
  static constexpr const char* kTemplateName = "DonotDestroyOnLoad";

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace zindra
