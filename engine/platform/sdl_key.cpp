/*
 * Maps SDL key codes to engine keys; PushSdlInput drops codes that give nullopt.
 */
#include "engine/platform/sdl_key.h"

namespace engine {

std::optional<Key> KeyOf(SDL_Keycode code) {
  // Relies on Key listing A to Z without gaps, as SDL's codes do: SDLK_c is 2 past SDLK_a, giving
  // Key::A + 2.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_F11:
      return Key::F11;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace engine
