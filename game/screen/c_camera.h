#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Camera;
}

namespace zindra {

// The design sizes a camera is fitted between, in design pixels (100 to a world unit).
struct CameraDesign {
  bool landscape = false;
  float minWidth = 720, minHeight = 1280;
  float maxWidth = 720, maxHeight = 1560;
};

// The portrait design of every scene: 720 pixels across always visible, 1280 to 1560
// tall, so phones from 16:9 to 19.5:9 show exactly the authored width.
inline constexpr CameraDesign kPortraitDesign{};

// Fits the orthographic camera on its object to the screen between a smallest and a
// largest design size, and publishes the half-size of the play area that is always
// visible (`width`, `height`, world units). Fitted at creation and again in the first
// frame that finds the screen at another size (a rotation, a resized window).
class CCamera : public engine::Component {
 public:
  bool landscape = false;
  float minWidth = 720, minHeight = 1280;
  float maxWidth = 720, maxHeight = 1560;
  // The whole visible area in design pixels.
  float virtualWidth = 0, virtualHeight = 0;
  // The screen size last fitted to.
  int screenWidth = 0, screenHeight = 0;
  // Long side over short side in the layout's sense.
  float aspect = 0;
  engine::Ref<engine::Camera> cam;
  bool matchWidth = false;
  // Half-width and half-height of the guaranteed play area.
  float width = 0, height = 0;
  float minAspect = 0, maxAspect = 0;
  // After every fitting.
  engine::Event<> onScreenSizeChanged;

  void SetDesign(const CameraDesign& design);
  float GetWidth() const { return width; }
  float GetHeight() const { return height; }
  // Fits now and tells the subscribers.
  void UpdateCamera();

  void Awake() override;
  void Update() override;

 private:
  void SetUpPortrait();
  void SetUpLandscape();
  float ClampedAspect() const;
};

// The camera of the running scene, which gameplay and the interface adapters read.
class UICamera : public CCamera {
 public:
  static inline UICamera* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace zindra
