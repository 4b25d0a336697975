#pragma once

#include <cmath>

#include "engine/core/math.h"
#include "engine/scene/transform.h"

namespace engine {

// A flat affine map: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
  // How much the map scales areas, as a length factor.
  float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

  // Scale, then rotate (degrees, counter-clockwise), then move.
  static Affine2D TRS(Vec2 position, float rotationDegrees, Vec2 scale) {
    float cs = 1, sn = 0;
    if (rotationDegrees != 0) {
      const float r = rotationDegrees * Mathf::Deg2Rad;
      cs = std::cos(r);
      sn = std::sin(r);
    }
    return {cs * scale.x, -sn * scale.y, sn * scale.x, cs * scale.y, position.x, position.y};
  }
  // The transform's exact local-to-world map, parents included.
  static Affine2D Of(const Transform& t) {
    const Transform::Affine w = t.WorldAffine();
    return {w.a, w.b, w.c, w.d, w.tx, w.ty};
  }
};

}  // namespace engine
