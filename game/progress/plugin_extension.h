#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {
class Transform;
}

namespace zindra {

// Transform and list helpers.
class PluginExtension {
 public:
  PluginExtension() = delete;

  // In place: for n from the count down to 2, swaps item n - 1 with an item at a uniform
  // index below n. The generator is new for each shuffle, seeded from the engine's, so a
  // run stays repeatable for its seed.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    engine::RandomGenerator random(engine::Random::Generator().NextU32());
    for (size_t n = list.size(); n >= 2; --n) {
      size_t k = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
      std::swap(list[k], list[n - 1]);
    }
  }

  // One coordinate of the world position, keeping the others.
  static void SetX(engine::Transform& t, float x);
  static void SetY(engine::Transform& t, float y);
  static void SetZ(engine::Transform& t, float z);
  // One coordinate of the local position.
  static void SetLocalX(engine::Transform& t, float x);
  static void SetLocalY(engine::Transform& t, float y);
  // x and y of the world position from `target`, z kept.
  static void SetPosition2D(engine::Transform& t, engine::Vec3 target);
  // Turns about z so the local up axis points at `target`, then by `angle` degrees more.
  static void LookAt2D(engine::Transform& t, engine::Vec3 target, float angle = 0);
  static void LookAt2D(engine::Transform& t, const engine::Transform& target, float angle = 0);
};

}  // namespace zindra
