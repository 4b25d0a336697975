/*
 * Ties callbacks to the current camera's size event; the scene version wraps the plain listener
 * and moves it on after each load.
 */
#include "game/screen/camera_listener.h"

#include <utility>

#include "engine/engine.h"
#include "game/screen/c_camera.h"

namespace zindra {

void CameraListener::Listen(std::function<void()> onChange) {
  Stop();
  camera_ = UICamera::instance;
  if (camera_) token_ = camera_->onScreenSizeChanged.Subscribe(std::move(onChange));
}

void CameraListener::Stop() {
  // A camera already gone yields null, leaving nothing to unsubscribe.
  if (UICamera* camera = camera_.get()) camera->onScreenSizeChanged.Unsubscribe(token_);
  camera_.Reset();
  token_ = 0;
}

void SceneCameraListener::Listen(std::function<void()> onChange) {
  Stop();
  camera_.Listen(onChange);
  sceneToken_ = engine::Engine::Get().sceneLoaded.Subscribe([this, onChange](const std::string&) {
    camera_.Listen(onChange);
    onChange();
  });
}

void SceneCameraListener::Stop() {
  camera_.Stop();
  // The engine may be gone before the listener.
  if (sceneToken_ && engine::Engine::Exists()) engine::Engine::Get().sceneLoaded.Unsubscribe(sceneToken_);
  sceneToken_ = 0;
}

}  // namespace zindra
