// The local clock: seconds since midnight with their fraction.
#include <chrono>
#include <ctime>

#include "platform/sdl/Host.h"

namespace quorvane::sdl {

float localSecondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  // localtime_r fills the caller's struct instead of a shared static one.
  localtime_r(&whole, &local);
  double fraction = duration<double>(now - system_clock::from_time_t(whole)).count();
  // The fraction is the sub-second remainder; anything outside [0, 1) falls back to whole seconds.
  if (fraction < 0.0 || fraction >= 1.0) {
    fraction = 0.0;
  }
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  return static_cast<float>(seconds);
}

}  // namespace quorvane::sdl
