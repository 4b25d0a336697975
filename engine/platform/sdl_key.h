#pragma once

#include <SDL_keycode.h>

#include <optional>

#include "engine/input/key.h"

namespace engine {

// The engine's key for one of SDL's, for the keys the game listens to.
std::optional<Key> KeyOf(SDL_Keycode code);

}  // namespace engine
