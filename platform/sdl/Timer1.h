// The game's 10-ms timer: runs the tick on the monotonic clock, taking events in between.
#pragma once

#include <chrono>
#include <functional>

#include "platform/sdl/SdlMachine.h"

namespace quorvane::sdl {

class Timer1 {
 public:
  static constexpr std::chrono::milliseconds kInterval{10};

  explicit Timer1(SdlMachine& machine) : machine_(machine) {}

  // Runs the tick every interval until it ends the program (ProgramEnded) or the desktop
  // closes the window. Each tick runs to its end; a late tick delays the next one and
  // missed ticks are not made up.
  void run(const std::function<void()>& tick);

 private:
  SdlMachine& machine_;
};

}  // namespace quorvane::sdl
