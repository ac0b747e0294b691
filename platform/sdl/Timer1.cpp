// The timer loop: one tick per interval, late ticks push the schedule back rather than burst.
#include "platform/sdl/Timer1.h"

#include <algorithm>

namespace quorvane::sdl {

void Timer1::run(const std::function<void()>& tick) {
  using Clock = SdlMachine::Clock;
  auto next = Clock::now() + kInterval;
  try {
    for (;;) {
      machine_.pumpEvents();
      if (machine_.quitRequested()) {
        return;
      }
      if (Clock::now() < next) {
        machine_.takeEventsUntil(next, true);
        continue;
      }
      tick();
      next = std::max(next + kInterval, Clock::now());
    }
  } catch (const ProgramEnded&) {
  }
}

}  // namespace quorvane::sdl
