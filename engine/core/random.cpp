/*
 * Expands a seed into four state words, steps them, and maps the 32-bit outputs to ranges. Each
 * number drawn costs one step, except an integer Range with max <= min, which costs none, so
 * adding or removing a draw shifts the results that follow.
 */
#include "engine/core/random.h"

namespace engine {

namespace {
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  uint64_t x = seed;
  // The state must not be all zero, since it would then stay zero; mixing the seed avoids that
  // even for seed 0.
  uint64_t a = SplitMix64(x), b = SplitMix64(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomGenerator::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

double RandomGenerator::NextDouble() { return NextU32() / 4294967296.0; }

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // Widening before subtracting avoids int overflow on spans wider than int. The product's high 32
  // bits fall in 0..span-1: with span 10, a draw of 0x80000000 gives 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Lemire's multiply-shift: unbiased enough for game ranges and portable.
  uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(min + static_cast<int64_t>(r));
}

// Dividing by 2^32 - 1 lets the largest draw reach exactly 1.
float RandomGenerator::Value() { return static_cast<float>(NextU32() / 4294967295.0); }

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

namespace Random {
RandomGenerator& Generator() {
  static RandomGenerator generator(1);
  return generator;
}
void InitState(uint64_t seed) { Generator().Seed(seed); }
int Range(int min, int max) { return Generator().Range(min, max); }
float Range(float min, float max) { return Generator().Range(min, max); }
float value() { return Generator().Value(); }
}  // namespace Random

}  // namespace engine
