#pragma once

namespace engine {
class Transform;
}

namespace zindra {

// The five booster buttons of the game screen, each with the count the player owns on a
// badge. They sit in the bottom corners of `screen` (the canvas's whole-screen element),
// beside the cannon and below the lowest path: three on the left (rain of bombs above
// bomb and multicolour), colour and backward on the right. The cannon's turning sweep
// stays clear, and the buttons are interface, so taps on them never fire a shot.
void AddBoosterRow(engine::Transform& screen);

}  // namespace zindra
