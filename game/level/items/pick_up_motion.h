#pragma once

namespace engine {
class GameObject;
}

namespace zindra {

// How a pick-up on the board (an item, a star gem) comes and goes, so the player sees it
// arrive, notices when it is about to leave, and sees it taken.
namespace PickUpMotion {

// Seconds of the pop onto the board and of the shrink away.
inline constexpr float kAppearSeconds = 0.35f;
inline constexpr float kVanishSeconds = 0.3f;
// The last seconds of a pick-up's life, during which it blinks.
inline constexpr float kWarnSeconds = 2.0f;

// Grows the object from nothing to its size, overshooting a little.
void Appear(engine::GameObject& root);
// Shrinks it away and removes it; it can no longer be touched.
void Vanish(engine::GameObject& root);
// Taken by a shot: a quick swell and a sparkle; removed `seconds` later.
void Taken(engine::GameObject& root, float seconds);
// Shows or hides the look (the root's children) by the time left: steady until the last
// kWarnSeconds, then blinking faster and faster.
void Blink(engine::GameObject& root, float secondsLeft);

}  // namespace PickUpMotion

}  // namespace zindra
