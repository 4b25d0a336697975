#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/shooter/ball_shooter.h"
#include "game/shooter/bound.h"
#include "game/shooter/cannon_rig.h"
#include "tests/game/core/support/chain_fixture.h"

namespace zindra::test {

// A chain level with the game's cannon at the configured place (the middle of the path's
// loop unless the level says otherwise) and the play field's edge 13 x 16 around the origin.
// The pointer helpers press in world units: no camera maps the screen here.
class ShooterFixture : public ChainFixture {
 public:
  explicit ShooterFixture(std::string_view levelJson, uint64_t seed = 1)
      : ChainFixture(levelJson, seed),
        shooter_(&BuildCannon(engine().scene().CreateObject("Cannon"))),
        bound_(&CreateBound(engine().scene(), {6.5f, 8})) {}

  BallShooter& shooter() const { return *shooter_; }
  engine::Transform& cannon() const { return *shooter_->transform().parent(); }
  engine::GameObject& bound() const { return *bound_; }

  void PressAt(engine::Vec3 world) { engine().input().PushPointerDown(world.xy()); }
  void Release(engine::Vec3 world) { engine().input().PushPointerUp(world.xy()); }

 private:
  BallShooter* shooter_;
  engine::GameObject* bound_;
};

// Straight down from the cannon: nothing of the chain lies there early in a level, so a
// shot aimed there leaves the field.
inline constexpr engine::Vec3 kDown{0, -10, 0};

// A single long written wave of one colour, so the board is quiet while it rolls in.
inline std::string QuietLevel(std::string_view extra = "") {
  return OnePathLevel(R"([{"listBalls": "2 2 2 2 2 2 2 2 2 2 2 2"}])",
                      std::string(R"("cannonPosition": [0, 0], )") + std::string(extra));
}

}  // namespace zindra::test
