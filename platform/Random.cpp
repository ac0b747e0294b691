// SplitMix64 underneath: a small, well-mixed generator whose sequence is fixed by its state.
#include "platform/Random.h"

#include <bit>

namespace quorvane {
namespace {

std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::randomize(float seed) {
  state_ = mix(state_ ^ (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(seed)) << 17));
}

float Random::rnd() {
  ++draws_;
  state_ += 0x9E3779B97F4A7C15ull;
  // The top 24 bits: every value k / 2^24 is exact in single precision and below 1.
  return static_cast<float>(mix(state_) >> 40) * 0x1.0p-24f;
}

}  // namespace quorvane
