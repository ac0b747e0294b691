// The quit watch: a thread that reads SIGINT and SIGTERM from a signalfd and keeps the deadline.
#include "platform/sdl/QuitWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace quorvane::sdl {
namespace {

void add(int descriptor) {
  const std::uint64_t one = 1;
  [[maybe_unused]] const auto written = write(descriptor, &one, sizeof one);
}

void drain(int descriptor) {
  std::uint64_t count = 0;
  [[maybe_unused]] const auto read = ::read(descriptor, &count, sizeof count);
}

int checked(int descriptor, const char* what) {
  if (descriptor < 0) {
    throw std::system_error(errno, std::generic_category(), what);
  }
  return descriptor;
}

}  // namespace

QuitWatch::QuitWatch(OnDeadline onDeadline, std::chrono::milliseconds grace)
    : onDeadline_(std::move(onDeadline)), grace_(grace) {
  sigemptyset(&quitSignals_);
  for (const int signal : {SIGINT, SIGTERM}) {
    // One the program was started with ignored (as a shell's background job ignores SIGINT)
    // stays ignored.
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler != SIG_IGN) {
      sigaddset(&quitSignals_, signal);
    }
  }
  pthread_sigmask(SIG_BLOCK, &quitSignals_, &signalsBefore_);
  try {
    signals_ = checked(signalfd(-1, &quitSignals_, SFD_NONBLOCK | SFD_CLOEXEC), "signalfd");
    wake_ = checked(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "eventfd");
    control_ = checked(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC), "eventfd");
    thread_ = std::thread([this] { watch(); });
  } catch (...) {
    for (const int descriptor : {signals_, wake_, control_}) {
      if (descriptor >= 0) close(descriptor);
    }
    pthread_sigmask(SIG_SETMASK, &signalsBefore_, nullptr);
    throw;
  }
}

QuitWatch::~QuitWatch() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  add(control_);
  thread_.join();
  // A signal that came after the watch stopped reading would otherwise end the process as
  // soon as it is let through.
  const timespec now{0, 0};
  while (sigtimedwait(&quitSignals_, nullptr, &now) > 0) {
  }
  close(signals_);
  close(wake_);
  close(control_);
  pthread_sigmask(SIG_SETMASK, &signalsBefore_, nullptr);
}

void QuitWatch::arm(int status) {
  {
    const std::lock_guard lock(mutex_);
    status_ = std::max(status_, status);
    if (deadline_) {
      return;
    }
    deadline_ = Clock::now() + grace_;
  }
  add(control_);
}

void QuitWatch::endProcess(int status) {
  _exit(status);
}

void QuitWatch::requestedBySignal() {
  signalfd_siginfo info{};
  while (read(signals_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    if (!requested_.exchange(true)) {
      add(wake_);
      arm(0);
    }
  }
}

void QuitWatch::watch() {
  bool fired = false;
  for (;;) {
    int timeout = -1;
    std::optional<int> endWith;
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) {
        return;
      }
      if (deadline_ && !fired) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - Clock::now());
        if (left.count() <= 0) {
          endWith = status_;
        } else {
          timeout = static_cast<int>(left.count());
        }
      }
    }
    if (endWith) {
      fired = true;
      onDeadline_(*endWith);  // ends the process, unless a test only takes note
      continue;
    }
    pollfd watched[] = {{signals_, POLLIN, 0}, {control_, POLLIN, 0}};
    poll(watched, 2, timeout);
    if ((watched[0].revents & POLLIN) != 0) {
      requestedBySignal();
    }
    if ((watched[1].revents & POLLIN) != 0) {
      drain(control_);
    }
  }
}

}  // namespace quorvane::sdl
