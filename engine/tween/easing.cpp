/*
 * Turns linear tween progress into eased progress and translates between curve names and enum
 * values. Ease clamps its input and evaluates one formula per curve, leaning on small helpers for
 * the bounce and power families. Both name functions scan the same table, so a name parsed in any
 * letter case comes back in its table spelling. Nothing here keeps mutable state, so calls may
 * come in any order.
 */
#include "engine/tween/easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/math.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The power curves share one shape, differing only in the exponent.
float InPow(float t, float n) { return std::pow(t, n); }
// InPow rotated half a turn: for n = 2 and t = 0.5 it gives 0.75 where InPow gives 0.25.
float OutPow(float t, float n) { return 1 - std::pow(1 - t, n); }
// The factor 2^(n-1) brings the first half to 0.5 at the midpoint, where the second half takes
// over. For n = 3, t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
float InOutPow(float t, float n) {
  return t < 0.5f ? std::pow(2.0f, n - 1) * std::pow(t, n) : 1 - std::pow(2 - 2 * t, n) / 2;
}

// A new curve needs an entry here, a larger array size and a case in Ease. A size larger than the
// list still compiles, but leaves trailing pairs of linear and an empty name.
constexpr std::array<std::pair<EaseType, std::string_view>, 32> kNames{{
    {EaseType::linear, "linear"},
    {EaseType::easeInSine, "easeInSine"}, {EaseType::easeOutSine, "easeOutSine"},
    {EaseType::easeInOutSine, "easeInOutSine"},
    {EaseType::easeInQuad, "easeInQuad"}, {EaseType::easeOutQuad, "easeOutQuad"},
    {EaseType::easeInOutQuad, "easeInOutQuad"},
    {EaseType::easeInCubic, "easeInCubic"}, {EaseType::easeOutCubic, "easeOutCubic"},
    {EaseType::easeInOutCubic, "easeInOutCubic"},
    {EaseType::easeInQuart, "easeInQuart"}, {EaseType::easeOutQuart, "easeOutQuart"},
    {EaseType::easeInOutQuart, "easeInOutQuart"},
    {EaseType::easeInQuint, "easeInQuint"}, {EaseType::easeOutQuint, "easeOutQuint"},
    {EaseType::easeInOutQuint, "easeInOutQuint"},
    {EaseType::easeInExpo, "easeInExpo"}, {EaseType::easeOutExpo, "easeOutExpo"},
    {EaseType::easeInOutExpo, "easeInOutExpo"},
    {EaseType::easeInCirc, "easeInCirc"}, {EaseType::easeOutCirc, "easeOutCirc"},
    {EaseType::easeInOutCirc, "easeInOutCirc"},
    {EaseType::easeInBack, "easeInBack"}, {EaseType::easeOutBack, "easeOutBack"},
    {EaseType::easeInOutBack, "easeInOutBack"},
    {EaseType::easeInElastic, "easeInElastic"}, {EaseType::easeOutElastic, "easeOutElastic"},
    {EaseType::easeInOutElastic, "easeInOutElastic"},
    {EaseType::easeInBounce, "easeInBounce"}, {EaseType::easeOutBounce, "easeOutBounce"},
    {EaseType::easeInOutBounce, "easeInOutBounce"},
    {EaseType::spring, "spring"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: std::tolower is undefined for negative char values other than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

float Ease(EaseType type, float t) {
  // Keeps the formulas in their domain: above 1, the square roots of the circ curves and the
  // fractional power in spring would give NaN.
  t = Mathf::Clamp01(t);
  // Overshoot of the back curves (about 10%).
  constexpr float back = 1.70158f, backInOut = back * 1.525f;
  switch (type) {
    case EaseType::linear: return t;
    case EaseType::easeInSine: return 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine: return (1 - std::cos(kPi * t)) / 2;
    case EaseType::easeInQuad: return InPow(t, 2);
    case EaseType::easeOutQuad: return OutPow(t, 2);
    case EaseType::easeInOutQuad: return InOutPow(t, 2);
    case EaseType::easeInCubic: return InPow(t, 3);
    case EaseType::easeOutCubic: return OutPow(t, 3);
    case EaseType::easeInOutCubic: return InOutPow(t, 3);
    case EaseType::easeInQuart: return InPow(t, 4);
    case EaseType::easeOutQuart: return OutPow(t, 4);
    case EaseType::easeInOutQuart: return InOutPow(t, 4);
    case EaseType::easeInQuint: return InPow(t, 5);
    case EaseType::easeOutQuint: return OutPow(t, 5);
    case EaseType::easeInOutQuint: return InOutPow(t, 5);
    // The formula alone would start at 2^-10, about 0.001, instead of 0.
    case EaseType::easeInExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case EaseType::easeOutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case EaseType::easeInOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, 10 - 20 * t)) / 2;
    case EaseType::easeInCirc: return 1 - std::sqrt(1 - t * t);
    case EaseType::easeOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::easeInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    // Stays below 0 until t is about 0.63, with its lowest value near -0.1 at t = 0.42.
    case EaseType::easeInBack: return (back + 1) * t * t * t - back * t * t;
    case EaseType::easeOutBack: {
      float u = t - 1;
      return 1 + (back + 1) * u * u * u + back * u * u;
    }
    case EaseType::easeInOutBack: {
      float u = 2 * t;
      if (t < 0.5f) return u * u * ((backInOut + 1) * u - backInOut) / 2;
      // Shifts u to run from -1 to 0, so this half starts at 0.5, where the first half ended.
      u -= 2;
      return (u * u * ((backInOut + 1) * u + backInOut) + 2) / 2;
    }
    case EaseType::easeInElastic:
      // Without this the formula would give about -0.0005 at t = 0.
      if (t == 0 || t == 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case EaseType::easeOutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case EaseType::easeInOutElastic: {
      if (t == 0 || t == 1) return t;
      // The phase makes the sine -1 at t = 0.5, so both halves meet at 0.5.
      float wave = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
      return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * wave / 2 : std::pow(2.0f, 10 - 20 * t) * wave / 2 + 1;
    }
    case EaseType::easeInBounce: return 1 - OutBounce(1 - t);
    case EaseType::easeOutBounce: return OutBounce(t);
    case EaseType::easeInOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // The cosine is zero at t = 0.2, 0.6 and 1, so the value first reaches 1 at 0.2 and is about
    // 1.33 at 0.4.
    case EaseType::spring:
      // Rises fast, overshoots and settles: a wobble that dies out as t reaches 1.
      return 1 - std::pow(1 - t, 2.2f) * std::cos(2.5f * kPi * t);
  }
  // Reached only by a value outside the enumerators, which then behaves as linear.
  return t;
}

std::optional<EaseType> EaseTypeFromName(std::string_view name) {
  for (auto& [type, typeName] : kNames)
    if (EqualsIgnoringCase(typeName, name)) return type;
  return std::nullopt;
}

// The returned view refers to a string literal, so it stays valid for the whole run.
std::string_view EaseTypeName(EaseType type) {
  for (auto& [t, typeName] : kNames)
    if (t == type) return typeName;
  return "linear";
}

}  // namespace engine
