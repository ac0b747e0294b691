// The game's 10-ms timer: runs the tick on a steady schedule, taking events in between.
#pragma once

#include <chrono>
#include <functional>

namespace quorvane {

// What the tick loop needs of the machine: the time, the desktop's events, and a wait.
class TickHost {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~TickHost() = default;
  virtual Clock::time_point now() = 0;
  // Takes the events waiting now.
  virtual void takeEvents() = 0;
  // Takes events as they come until the deadline; returns early only on a quit request.
  virtual void waitUntil(Clock::time_point deadline) = 0;
  // The desktop asked the program to end (its window was closed, or a signal came).
  virtual bool quitRequested() const = 0;
};

class TickLoop {
 public:
  static constexpr std::chrono::milliseconds kInterval{10};

  explicit TickLoop(TickHost& host) : host_(host) {}

  // Runs the tick every interval until it ends the program (ProgramEnded) or the desktop asks
  // the program to end. Each tick runs to its end; a late tick delays the next one, and the
  // ticks missed meanwhile are not made up.
  void run(const std::function<void()>& tick);

 private:
  TickHost& host_;
};

}  // namespace quorvane
