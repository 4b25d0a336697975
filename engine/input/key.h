#pragma once

#include <cstddef>

namespace engine {

// Keys the game reads. Escape doubles as the phone's back button.
enum class Key {
  Escape,
  Space,
  Enter,
  F11,
  Left,
  Right,
  Up,
  Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Count,
  Back = Escape,
};

inline constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);

}  // namespace engine
