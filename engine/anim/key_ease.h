#pragma once

namespace engine {

// How a keyframe segment travels from one value to the next.
enum class KeyEase {
  Linear,
  Step,  // holds the earlier value, then jumps at the key
  InSine,
  OutSine,
  InOutSine,
  InBack,   // pulls back below the start first
  OutBack,  // overshoots past the end, then settles
};

// Maps progress u in 0..1 through a segment to eased progress. The back curves leave
// 0..1 on purpose; that is their overshoot.
float ApplyKeyEase(KeyEase ease, float u);

}  // namespace engine
