#pragma once

#include <array>
#include <optional>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/art/ball_look.h"

namespace engine {
class GameObject;
}

namespace zindra {

// Draws a ball: its body always lit from the same side whatever the object's rotation,
// its symbol embossed at six places on the surface (front, back and the four sides) that
// roll with the ball and fade as they turn away, and the gloss on top. The rolling is
// the ball's own state: RotateWorld turns the surface the way a rotation of the ball
// object in space would (and LateUpdate feeds it the ball's rolling); the transform's own
// z rotation turns it too.
class BallRenderer : public engine::SpriteRenderer {
 public:
  engine::Sprite symbol;
  engine::Sprite gloss;
  // Diameter of the ball's disc in the object's space (the body sprite has edge room).
  float diameter = 0.52f;

  // Rotates the surface by Euler angles in world space (degrees, about x, y and z); for
  // the small steps of one frame this is a turn about the vector's direction by its length.
  void RotateWorld(engine::Vec3 eulerDegrees);
  // The direction the front symbol faces now, in world space (toward the viewer is -z).
  engine::Vec3 FrontDirection() const;
  void ResetRoll();

  // Follows the ball's own record of its rolling (Sphere::rollAngles) when it has one.
  void LateUpdate() override;
  void Submit(engine::SpriteBatcher& batcher) override;

 private:
  std::optional<engine::Vec3> lastRoll_;
  // Columns of the rotation from the ball's rest pose to its pose now.
  std::array<engine::Vec3, 3> roll_{engine::Vec3{1, 0, 0}, engine::Vec3{0, 1, 0}, engine::Vec3{0, 0, 1}};
  engine::Vec3 Turn(engine::Vec3 v) const;
};

// Puts a look (a holder "material") on a ball in place: its body and symbol. Balls
// without a BallRenderer get the body on their SpriteRenderer.
void ApplyBallLook(engine::GameObject& ball, const BallLook& look);

}  // namespace zindra
