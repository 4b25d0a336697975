#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/ref.h"

namespace zindra {

class UICamera;

// A subscription to the screen-size changes of the running scene's camera that can be
// moved to the next scene's camera, and that lets go of a camera already gone.
class CameraListener {
 public:
  CameraListener() = default;
  ~CameraListener() { Stop(); }
  CameraListener(const CameraListener&) = delete;
  CameraListener& operator=(const CameraListener&) = delete;

  // Listens to UICamera::instance (nothing when there is none).
  void Listen(std::function<void()> onChange);
  void Stop();

 private:
  engine::Ref<UICamera> camera_;
  engine::Event<>::Token token_ = 0;
};

// The same, following every scene load: after each load it listens to the new scene's
// camera and calls `onChange` once.
class SceneCameraListener {
 public:
  SceneCameraListener() = default;
  ~SceneCameraListener() { Stop(); }
  SceneCameraListener(const SceneCameraListener&) = delete;
  SceneCameraListener& operator=(const SceneCameraListener&) = delete;

  void Listen(std::function<void()> onChange);
  void Stop();

 private:
  CameraListener camera_;
  engine::Event<const std::string&>::Token sceneToken_ = 0;
};

}  // namespace zindra
