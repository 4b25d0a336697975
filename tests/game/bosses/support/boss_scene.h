#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/math.h"
#include "engine/engine.h"
#include "game/core/ball_types.h"
#include "game/core/level_config.h"
#include "tests/game/progress/temp_settings.h"

namespace zindra {
class BossA1;
class CameraShake;
class MainController;
class Sphere;
}  // namespace zindra

namespace zindra::test {

// A game scene for bosses, with no chains: the game's templates and holder, a level
// controller holding `level` (not started, so nothing comes unless a test asks), the
// cannon's spot tagged "Cannon", a camera with its shaker, the portrait play area, and the
// two effect players on a recording audio system with clips named after what they are
// ("Boss1", "hit1", "shot2"). Settings live in a temporary folder. One at a time, like the
// engine.
class BossScene {
 public:
  static constexpr engine::Vec3 kCannonAt{0, -4.8f, 0};
  static constexpr engine::Vec3 kCameraAt{0, 0, -10};
  static constexpr engine::Vec2 kPlayArea{3.6f, 6.4f};

  explicit BossScene(Attacks level = {}, uint64_t seed = 1);
  ~BossScene();
  BossScene(const BossScene&) = delete;
  BossScene& operator=(const BossScene&) = delete;

  engine::Engine& engine() { return engine_; }
  MainController& main() const { return *main_; }
  CameraShake& shake() const { return *shake_; }
  engine::GameObject& cannon() const { return *cannon_; }
  engine::GameObject& camera() const { return *camera_; }

  void Step(int frames = 1);
  void StepSeconds(float seconds);
  // Steps until `done` holds (checked after each frame) or `maxFrames` ran; true when it held.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);

  // A copy of boss template `name`; `setup` writes its fields before its first frame, as
  // the level controller does.
  BossA1& Make(const std::string& name, const std::function<void(BossA1&)>& setup = {});
  // A ball fired at `boss` from 2.5 units below it, flying from the next frame on.
  Sphere& Throw(const BossA1& boss, BallType type = BallType::Sphere1);
  // The same at any point of the board.
  Sphere& ThrowAt(engine::Vec3 target, BallType type = BallType::Sphere1);
  // Throws at `boss` and steps until the ball has gone into it; false when it never did.
  bool Hit(BossA1& boss);

  // What the players played so far, by clip name, oldest first.
  std::vector<std::string> Played() const;
  void ClearPlayed();

 private:
  testing::TempSettings settings_;
  engine::AudioSystem audio_;
  engine::NullAudioBackend* backend_ = nullptr;
  engine::Engine engine_;
  MainController* main_ = nullptr;
  CameraShake* shake_ = nullptr;
  engine::GameObject* cannon_ = nullptr;
  engine::GameObject* camera_ = nullptr;
};

}  // namespace zindra::test
