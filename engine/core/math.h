/*
 * Small value types for vectors, colours and rectangles, with scalar helpers alongside them.
 * Arguments are taken by value and results returned as new values; only the compound assignments
 * and SmoothDamp's velocity change something in place. Interpolation clamps t to 0..1 unless the
 * name says otherwise, and the divisions by a length or a range width check for zero first, while
 * the plain operator/ does not.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison with no tolerance; Input uses it to tell whether the pointer really moved.
  constexpr bool operator==(const Vec2&) const = default;

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec2 Normalized() const {
    float m = Magnitude();
    // A vector of length 1e-5 or less gives zero instead of dividing by almost nothing, so callers
    // can't assume the result has length 1.
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Left implicit so a Vec2 can be passed where a Vec3 is expected; going back takes an explicit
  // xy(), which drops z.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: widening like the engine the game was designed on

  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr bool operator==(const Vec3&) const = default;

  constexpr Vec2 xy() const { return {x, y}; }
  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vec3 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? Vec3{x / m, y / m, z / m} : Vec3{};
  }

  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Operand order sets the sign: right() crossed with up() gives forward(), and swapping them
  // gives its negative.
  static Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float dist = d.Magnitude();
    // Returning target itself makes arrival exact. The zero test matters for a negative maxDelta,
    // which would otherwise divide by zero when already there.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
  }
  // Angle in degrees between two directions, 0..180.
  static float Angle(Vec3 a, Vec3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    // With a zero or tiny vector there is no meaningful angle, so this answers 0 rather than
    // dividing.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly outside -1..1, where acos returns NaN.
    float c = std::clamp(Dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(c) * 57.29578f;
  }
  static Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

  static constexpr Vec3 zero() { return {0, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 forward() { return {0, 0, 1}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float a = 1) {
    // Bits above the low 24 are masked off, so alpha comes only from the argument. 0xFF8000 gives
    // r 1, g 128/255 (about 0.502) and b 0.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
  }
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // All four edges count as inside, so a point on a border shared by two rectangles is in both.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// An empty range gives 0 instead of dividing by zero. Descending ranges work too: a 10, b 0, v 4
// gives 0.6.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
inline float MoveTowards(float current, float target, float maxDelta) {
  // Landing on target exactly keeps repeated steps from swinging back and forth around it.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000, but has a floor of 1e-6 so
  // that values near zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // fmod keeps the sign of its dividend, so d lies within (-360, 360) and one correction by 360 is
  // enough. From 350 to 10, d is -340 and becomes 20.
  float d = std::fmod(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  // The <= turns exactly -180 into 180, so opposite angles give the same answer from either side.
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace Mathf

}  // namespace engine
