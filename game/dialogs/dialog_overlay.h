#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class UiImage;
}

namespace zindra {

class DialogController;

// Dims the whole screen, and keeps the board from being touched, while any dialog of the
// scene's controller is open. The dim eases in and out; it stops catching the pointer as
// soon as the last dialog has closed, and turns off at once when a scene has loaded.
class DialogOverlay : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.2f;

  // The full-screen image on this object.
  engine::Ref<engine::UiImage> overlay;

  void OnDialogOpened();
  void OnDialogClosed();
  // Whether dialogs are open (the image may still be fading out after they closed).
  bool IsOn() const { return on_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ListenForSceneLoads(bool listen);
  void ApplyLevel();

  engine::Ref<DialogController> controller_;
  engine::Event<>::Token openedToken_ = 0, closedToken_ = 0;
  engine::Event<const std::string&>::Token sceneToken_ = 0;
  // The dim's own opacity, which the fade moves toward on_.
  float fullAlpha_ = 1;
  float level_ = 0;
  bool on_ = false;
};

}  // namespace zindra
