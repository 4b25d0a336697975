#pragma once

#include <cstdint>

namespace engine {

// A small, portable generator (xoshiro128**), so the same seed gives the same game on
// every compiler and platform. Standard-library distributions are not portable, so the
// two ranges the game uses are computed here.
class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform in [0, 1).
  double NextDouble();
  // Integer range with exclusive maximum; returns min when max <= min.
  int Range(int min, int max);
  // Float range with inclusive maximum.
  float Range(float min, float max);
  // Uniform in [0, 1] (inclusive).
  float Value();

 private:
  uint32_t s_[4];
};

// The engine's one generator, seeded by --seed and by tests.
namespace Random {
void InitState(uint64_t seed);
int Range(int min, int max);
float Range(float min, float max);
float value();
RandomGenerator& Generator();
}  // namespace Random

}  // namespace engine
