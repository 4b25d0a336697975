/*
 * Turns SDL events into calls on the engine's input, chosen by event type. Mouse and finger
 * positions are scaled to surface pixels by separate factors, so the caller must pass values that
 * match the current surface size.
 */
#include "engine/platform/sdl_input.h"

#include <SDL_touch.h>

#include <cstdint>

#include "engine/input/input.h"
#include "engine/platform/sdl_key.h"

namespace engine {

bool IsSdlTouch(const SDL_Event& e) {
  return e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP;
}

void PushSdlInput(const SDL_Event& e, Input& input, Vec2 pixelsPerPoint, Vec2 touchSpan) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL send repeated key-downs; dropping them leaves one per press.
      if (e.key.repeat) return;
      auto key = KeyOf(e.key.keysym.sym);
      if (!key) return;
      if (e.type == SDL_KEYDOWN)
        input.PushKeyDown(*key);
      else
        input.PushKeyUp(*key);
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      // At 2 pixels per point, a click at (100, 50) becomes (200, 100).
      Vec2 p{e.button.x * pixelsPerPoint.x, e.button.y * pixelsPerPoint.y};
      if (e.type == SDL_MOUSEBUTTONDOWN)
        input.PushPointerDown(p);
      else
        input.PushPointerUp(p);
      return;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      input.PushPointerMove({e.motion.x * pixelsPerPoint.x, e.motion.y * pixelsPerPoint.y});
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // On a 1080 by 1920 surface, a finger at (0.5, 0.25) lands at (540, 480).
      Vec2 p{e.tfinger.x * touchSpan.x, e.tfinger.y * touchSpan.y};
      const int64_t finger = static_cast<int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN)
        input.PushTouchDown(finger, p);
      else if (e.type == SDL_FINGERMOTION)
        input.PushTouchMove(finger, p);
      else
        input.PushTouchUp(finger, p);
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
