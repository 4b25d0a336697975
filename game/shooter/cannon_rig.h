#pragma once

namespace engine {
class GameObject;
}

namespace zindra {

class BallShooter;

// Builds the working parts of a cannon on `root`, which becomes the "Cannon" (tag
// "Cannon"): the holder touch spots move (Canon), the hit zone for boss fire, the touch
// area that swaps the balls (in front of the loaded balls, so a press there never lands
// on them), the two slot anchors (the loaded ball in the muzzle, the next one smaller
// beside the turret), the empty "CannonBG", "CannonShadow", "Body" and "NextCup" (under
// the next ball, moving with it) children the look paints, the body's recoil and idle
// animations, and the gunner itself on "Shooter". The barrel points along the cannon's
// local up.
BallShooter& BuildCannon(engine::GameObject& root);

// The rig's measures, in the cannon's space.
namespace cannon_rig {
inline constexpr float kHitRadius = 0.6f;
inline constexpr float kTouchRadius = 0.62f;
inline constexpr float kMuzzleY = 0.95f;
inline constexpr float kNextX = 0.98f, kNextY = -0.62f;
inline constexpr float kNextScale = 0.7f;
}  // namespace cannon_rig

}  // namespace zindra
