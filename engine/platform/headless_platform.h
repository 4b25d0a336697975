#pragma once

#include <memory>

#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace engine {

class Engine;

// No window: frames of a fixed 1/60 s, so the same seed and input give the same game.
// With `draw`, frames go through the counting null backend, so the batching can still be
// measured; without it nothing is drawn at all (the bot and level runs, which only want
// the game).
class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(Engine& engine, bool draw = true);
  ~HeadlessPlatform() override;

  bool Iterate() override;
  void Quit() override;
  Renderer* renderer() { return renderer_.get(); }

 private:
  Engine& engine_;
  std::unique_ptr<Renderer> renderer_;
  bool running_ = true;
  bool quitNotified_ = false;
};

// Points the engine's input at the main camera for screen-to-world.
void UseMainCameraForInput(Engine& engine);

}  // namespace engine
