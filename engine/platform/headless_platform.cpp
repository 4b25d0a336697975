/*
 * Runs the engine without a window, one fixed-length frame per Iterate, until the game asks to
 * quit. Iterate and Quit share quitNotified_, so components hear of the quit once, whichever gets
 * there first.
 */
#include "engine/platform/headless_platform.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/null_render_device.h"

namespace engine {

void UseMainCameraForInput(Engine& engine) {
  engine.input().SetScreenMapping(
      [](Vec2 screen) {
        // Looked up on each call, so a new main camera takes effect without setting the mapping
        // again; with no camera, positions pass through unchanged.
        Camera* camera = Camera::main();
        return camera ? camera->ScreenToWorldPoint(Vec3(screen)).xy() : screen;
      },
      [](Vec2 world) {
        Camera* camera = Camera::main();
        return camera ? camera->WorldToScreenPoint(Vec3(world)).xy() : world;
      });
}

HeadlessPlatform::HeadlessPlatform(Engine& engine, bool draw) : engine_(engine) {
  if (draw) renderer_ = std::make_unique<Renderer>(engine, std::make_shared<NullRenderDevice>());
  UseMainCameraForInput(engine);
}

HeadlessPlatform::~HeadlessPlatform() { Quit(); }

bool HeadlessPlatform::Iterate() {
  if (!running_) return false;
  engine_.Iterate(Engine::kHeadlessFrame);
  if (!engine_.quitRequested()) return true;
  if (!quitNotified_) {
    quitNotified_ = true;
    engine_.NotifyQuit();
  }
  return false;
}

void HeadlessPlatform::Quit() {
  if (!running_) return;
  running_ = false;
  if (!quitNotified_) {
    quitNotified_ = true;
    engine_.NotifyQuit();
  }
  renderer_.reset();
}

}  // namespace engine
