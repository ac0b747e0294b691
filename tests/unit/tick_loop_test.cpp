// The tick loop's schedule on a fake clock: one tick per interval, one wait per tick, and a
// late tick that pushes the schedule back without a burst of ticks to catch up.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/Machine.h"
#include "platform/TickLoop.h"

namespace quorvane::testing {
namespace {

using namespace std::chrono_literals;
using Clock = TickHost::Clock;
using Ms = std::chrono::milliseconds;

// Time passes only when the loop waits or a tick works.
class FakeHost : public TickHost {
 public:
  Clock::time_point time{};
  std::vector<Ms> waitedUntil;
  int eventTakes = 0;
  bool quit = false;
  Ms wakeEarly{0};      // the next wait ends this long before its deadline, once
  int quitAtWait = -1;  // a quit request comes during this wait (counting from 0)

  Clock::time_point now() override { return time; }
  void takeEvents() override { ++eventTakes; }
  void waitUntil(Clock::time_point deadline) override {
    waitedUntil.push_back(since(deadline));
    if (static_cast<int>(waitedUntil.size()) - 1 == quitAtWait) {
      quit = true;
      time = deadline - 5ms;
      return;
    }
    time = deadline - wakeEarly;
    wakeEarly = 0ms;
  }
  bool quitRequested() const override { return quit; }

  Ms since(Clock::time_point t) const {
    return std::chrono::duration_cast<Ms>(t - Clock::time_point{});
  }
};

struct Schedule {
  std::string name;
  std::vector<int> work;    // how long each tick works, ms
  std::vector<int> starts;  // when each tick starts, ms after the loop
};

class TickSchedule : public ::testing::TestWithParam<Schedule> {};

TEST_P(TickSchedule, TicksStartOnTheScheduleAndNeverCatchUp) {
  const Schedule& s = GetParam();
  FakeHost host;
  std::vector<int> starts;
  TickLoop(host).run([&] {
    starts.push_back(static_cast<int>(host.since(host.time).count()));
    host.time += Ms(s.work[starts.size() - 1]);
    if (starts.size() == s.work.size()) throw ProgramEnded{};
  });
  EXPECT_EQ(starts, s.starts);
  // One wait before each tick that is not late, and none before a late one.
  int onTime = 1;
  for (std::size_t i = 1; i < s.work.size(); ++i) onTime += s.work[i - 1] < 10 ? 1 : 0;
  EXPECT_EQ(static_cast<int>(host.waitedUntil.size()), onTime);
}

INSTANTIATE_TEST_SUITE_P(
    TickLoop, TickSchedule,
    ::testing::Values(Schedule{"IdleTicks", {0, 0, 0, 0}, {10, 20, 30, 40}},
                      Schedule{"BusyTicksKeepTheirPace", {4, 9, 4, 4}, {10, 20, 30, 40}},
                      Schedule{"ATickOfAWholeInterval", {0, 10, 0}, {10, 20, 30}},
                      Schedule{
                          "ALongTickPushesTheScheduleBack", {0, 0, 35, 0, 0}, {10, 20, 30, 65, 75}},
                      Schedule{"TheSixSecondPause", {0, 6000, 0, 0}, {10, 20, 6020, 6030}}),
    [](const auto& info) { return info.param.name; });

TEST(TickLoop, AWaitCutShortByAnEventStillTicksOnTime) {
  FakeHost host;
  host.wakeEarly = 3ms;
  std::vector<Ms> starts;
  TickLoop(host).run([&] {
    starts.push_back(host.since(host.time));
    if (starts.size() == 2) throw ProgramEnded{};
  });
  EXPECT_EQ(starts, (std::vector<Ms>{10ms, 20ms}));
  EXPECT_EQ(host.waitedUntil, (std::vector<Ms>{10ms, 10ms, 20ms}));  // waited again after 7 ms
}

TEST(TickLoop, AQuitRequestDuringAWaitEndsTheLoopWithoutAnotherTick) {
  FakeHost host;
  host.quitAtWait = 2;
  int ticks = 0;
  TickLoop(host).run([&] { ++ticks; });
  EXPECT_EQ(ticks, 2);
}

TEST(TickLoop, EventsAreTakenBeforeEveryTick) {
  FakeHost host;
  int ticks = 0;
  std::vector<int> takesSeen;
  TickLoop(host).run([&] {
    takesSeen.push_back(host.eventTakes);
    if (++ticks == 3) throw ProgramEnded{};
  });
  for (std::size_t i = 1; i < takesSeen.size(); ++i) EXPECT_GT(takesSeen[i], takesSeen[i - 1]);
}

}  // namespace
}  // namespace quorvane::testing
