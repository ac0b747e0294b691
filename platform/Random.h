// The seeded random generator: single-precision draws, uniform in [0, 1), the same in every run.
#pragma once

#include <cstdint>

namespace quorvane {

class Random {
 public:
  // Mixes the seed into the generator's state, so that two seedings with the same value
  // in a row still lead on to different numbers.
  void randomize(float seed);
  // The next draw, uniform in [0, 1).
  float rnd();
  // How many draws were taken since the generator was made.
  std::uint64_t draws() const { return draws_; }

 private:
  std::uint64_t state_ = 0x51A7E5EEDull;
  std::uint64_t draws_ = 0;
};

}  // namespace quorvane
