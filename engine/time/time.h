#pragma once

namespace engine {

// The game clock, written by the Engine once per frame (and per fixed step) and read by
// everything else. Inside FixedUpdate, deltaTime is the fixed step and time the fixed clock.
struct Time {
  static inline float time = 0;               // game time (scaled) at the start of this frame
  static inline float deltaTime = 0;          // scaled seconds since the last frame
  static inline float unscaledTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline float fixedDeltaTime = 0.02f;
  static inline float fixedTime = 0;
  static inline float timeScale = 1;
  static inline float maximumDeltaTime = 1.0f / 3.0f;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;

  static void Reset() {
    time = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
    fixedDeltaTime = 0.02f;
    timeScale = 1;
    frameCount = 0;
    inFixedTimeStep = false;
  }
};

}  // namespace engine
