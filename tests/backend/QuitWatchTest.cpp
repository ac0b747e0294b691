// The quit watch: SIGINT and SIGTERM taken on its own thread, and the deadline to end by.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/sdl/QuitWatch.h"

namespace quorvane::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kGrace = 200ms;

// Notes when, and with which status, the deadline came.
struct Deadlines {
  std::mutex mutex;
  std::condition_variable changed;
  std::optional<int> status;
  Clock::time_point when;
  int count = 0;

  QuitWatch::OnDeadline action() {
    return [this](int s) {
      const std::lock_guard lock(mutex);
      status = s;
      when = Clock::now();
      ++count;
      changed.notify_all();
    };
  }
  bool awaited(std::chrono::milliseconds longest) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, longest, [this] { return status.has_value(); });
  }
};

bool readable(int descriptor, std::chrono::milliseconds within) {
  pollfd watched{descriptor, POLLIN, 0};
  return poll(&watched, 1, static_cast<int>(within.count())) == 1;
}

struct Request {
  const char* name;
  int signal;
};

class SdlQuitWatchSignals : public ::testing::TestWithParam<Request> {};

// A signal is a request to end: it is seen at once, wakes a waiter, and starts the grace
// with the status a request ends with.
TEST_P(SdlQuitWatchSignals, ASignalIsARequestThatStartsTheGrace) {
  Deadlines deadlines;
  QuitWatch watch(deadlines.action(), kGrace);
  EXPECT_FALSE(watch.requested());
  EXPECT_FALSE(readable(watch.wakeDescriptor(), 0ms));
  const auto sent = Clock::now();
  kill(getpid(), GetParam().signal);
  ASSERT_TRUE(readable(watch.wakeDescriptor(), 1000ms));
  EXPECT_LT(Clock::now() - sent, 100ms);
  EXPECT_TRUE(watch.requested());
  ASSERT_TRUE(deadlines.awaited(2000ms));
  EXPECT_EQ(deadlines.status, 0);
  EXPECT_GE(deadlines.when - sent, kGrace);
  EXPECT_LT(deadlines.when - sent, kGrace + 300ms);
}

INSTANTIATE_TEST_SUITE_P(Requests, SdlQuitWatchSignals,
                         ::testing::Values(Request{"SIGTERM", SIGTERM}, Request{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// Started as a shell's background job, with SIGINT ignored, the program keeps ignoring it.
TEST(SdlQuitWatch, ASignalIgnoredAtTheStartStaysIgnored) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGINT, &ignore, &before), 0);
  {
    Deadlines deadlines;
    QuitWatch watch(deadlines.action(), kGrace);
    kill(getpid(), SIGINT);
    EXPECT_FALSE(readable(watch.wakeDescriptor(), 200ms));
    EXPECT_FALSE(watch.requested());
    kill(getpid(), SIGTERM);  // the other one still counts
    EXPECT_TRUE(readable(watch.wakeDescriptor(), 1000ms));
    EXPECT_TRUE(deadlines.awaited(2000ms));
  }
  sigaction(SIGINT, &before, nullptr);
}

TEST(SdlQuitWatch, TheDeadlineComesAGraceAfterTheFirstArmingWithTheHighestStatus) {
  Deadlines deadlines;
  QuitWatch watch(deadlines.action(), kGrace);
  const auto armed = Clock::now();
  watch.arm(0);
  std::this_thread::sleep_for(kGrace / 2);
  watch.arm(1);  // an error on the way out: the status rises, the deadline stays
  ASSERT_TRUE(deadlines.awaited(2000ms));
  EXPECT_EQ(deadlines.status, 1);
  EXPECT_GE(deadlines.when - armed, kGrace);
  EXPECT_LT(deadlines.when - armed, kGrace + 300ms);
  EXPECT_FALSE(watch.requested()) << "arming is no request";
}

TEST(SdlQuitWatch, AProgramThatEndsInTimeNeverMeetsItsDeadline) {
  Deadlines deadlines;
  {
    QuitWatch watch(deadlines.action(), kGrace);
    watch.arm(0);
    std::this_thread::sleep_for(kGrace / 4);
  }
  EXPECT_FALSE(deadlines.awaited(kGrace * 2));
}

TEST(SdlQuitWatch, WithoutArmingThereIsNoDeadline) {
  Deadlines deadlines;
  QuitWatch watch(deadlines.action(), kGrace);
  EXPECT_FALSE(deadlines.awaited(kGrace * 2));
}

}  // namespace
}  // namespace quorvane::sdl
