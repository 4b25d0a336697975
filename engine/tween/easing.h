#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Shapes of a tween's progress over time. Every curve maps 0 to 0 and 1 to 1; back,
// elastic and spring overshoot in between.
enum class EaseType {
  linear,
  easeInSine, easeOutSine, easeInOutSine,
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
  easeInBounce, easeOutBounce, easeInOutBounce,
  spring,
};

// The eased progress for linear progress t (clamped to 0..1).
float Ease(EaseType type, float t);

// Names as written in data and code: "linear", "easeOutSine", "easeInOutBack", "spring"...
// Matching ignores case. Unknown names give nullopt.
std::optional<EaseType> EaseTypeFromName(std::string_view name);
std::string_view EaseTypeName(EaseType type);

}  // namespace engine
