// Requests to end the program (SIGINT, SIGTERM) taken on a thread of their own, and a deadline
// by which the program ends once it is ending, whatever is stuck.
#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace quorvane::sdl {

class QuitWatch {
 public:
  using Clock = std::chrono::steady_clock;
  // What happens when the deadline passes; by default the process ends at once with the status.
  using OnDeadline = std::function<void(int status)>;

  // How long the program has to end once it has begun to, or once a request came: enough for
  // the window, the display mode and the sound to go, and far less than a player waits.
  static constexpr std::chrono::milliseconds kGrace{1000};

  // Blocks SIGINT and SIGTERM in the calling thread, and so in every thread started after it,
  // and takes them on the watch's own thread; one that is ignored now stays ignored. Make it
  // before any other thread.
  explicit QuitWatch(OnDeadline onDeadline = endProcess, std::chrono::milliseconds grace = kGrace);
  // Stops the watch and lets the signals through again, once any that came are taken.
  ~QuitWatch();
  QuitWatch(const QuitWatch&) = delete;
  QuitWatch& operator=(const QuitWatch&) = delete;

  // Whether SIGINT or SIGTERM came.
  bool requested() const { return requested_; }
  // A descriptor that turns readable when one comes, to wait on beside others.
  int wakeDescriptor() const { return wake_; }

  // The program is ending with this status: unless the watch is gone by then, the deadline
  // comes a grace after the first call. A later call can only raise the status.
  void arm(int status);

  [[noreturn]] static void endProcess(int status);

 private:
  void watch();
  void requestedBySignal();

  const OnDeadline onDeadline_;
  const std::chrono::milliseconds grace_;
  sigset_t quitSignals_{};
  sigset_t signalsBefore_{};
  int signals_ = -1;  // signalfd of SIGINT and SIGTERM
  int wake_ = -1;     // eventfd: written once a signal came
  int control_ = -1;  // eventfd: written when the watch is armed or to stop
  std::atomic<bool> requested_ = false;
  std::mutex mutex_;
  std::optional<Clock::time_point> deadline_;
  int status_ = 0;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once everything it uses is there
};

}  // namespace quorvane::sdl
