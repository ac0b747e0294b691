// The tick loop: one tick per interval; a late tick pushes the schedule back rather than burst.
#include "platform/TickLoop.h"

#include <algorithm>

#include "platform/Machine.h"

namespace quorvane {

void TickLoop::run(const std::function<void()>& tick) {
  auto next = host_.now() + kInterval;
  try {
    for (;;) {
      host_.takeEvents();
      if (host_.quitRequested()) {
        return;
      }
      if (host_.now() < next) {
        host_.waitUntil(next);
        continue;
      }
      tick();
      next = std::max(next + kInterval, host_.now());
    }
  } catch (const ProgramEnded&) {
  }
}

}  // namespace quorvane
