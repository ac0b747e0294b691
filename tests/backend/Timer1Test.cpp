// The 10-ms timer loop on the real machine: when ticks run and what ends the loop.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "BackendSupport.h"
#include "platform/sdl/Timer1.h"

namespace quorvane::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = SdlMachine::Clock;

TEST(SdlTimer1, ProgramEndedFromATickEndsTheLoop) {
  auto machine = testing::makeMachine();
  int ticks = 0;
  Timer1(*machine).run([&] {
    if (++ticks == 5) {
      machine->endProgram();
    }
  });
  EXPECT_EQ(ticks, 5);
}

TEST(SdlTimer1, WindowClosedBeforeAnyTickRunsNoGameCode) {
  auto machine = testing::makeMachine();
  testing::pushQuit();
  int ticks = 0;
  Timer1(*machine).run([&] { ++ticks; });
  EXPECT_EQ(ticks, 0);
}

TEST(SdlTimer1, WindowClosedDuringATickEndsTheLoopAfterIt) {
  auto machine = testing::makeMachine();
  int ticks = 0;
  Timer1(*machine).run([&] {
    if (++ticks == 3) {
      testing::pushQuit();
    }
    ASSERT_LT(ticks, 100) << "the loop did not end";
  });
  EXPECT_EQ(ticks, 3);
}

TEST(SdlTimer1, TicksKeepTheirIntervalAndLateOnesAreNotMadeUp) {
  auto machine = testing::makeMachine();
  std::vector<Clock::time_point> starts;
  Clock::time_point longTickEnd;
  const auto loopStart = Clock::now();
  Timer1(*machine).run([&] {
    starts.push_back(Clock::now());
    if (starts.size() == 3) {
      machine->sleep(100);  // a long tick
      longTickEnd = Clock::now();
    }
    if (starts.size() == 10) {
      machine->endProgram();
    }
  });
  ASSERT_EQ(starts.size(), 10u);
  // Never ahead of the schedule: tick n starts no earlier than n intervals after the start.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GE(starts[i] - loopStart, Timer1::kInterval * static_cast<int>(i + 1)) << i;
  }
  // After the long tick the schedule starts again from its end, with no burst to catch up.
  for (std::size_t i = 4; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - longTickEnd, Timer1::kInterval * static_cast<int>(i - 4)) << i;
  }
}

TEST(SdlTimer1, KeysPressedBetweenTicksReachTheNextTick) {
  auto machine = testing::makeMachine();
  std::vector<std::uint16_t> seen;
  Timer1(*machine).run([&] {
    seen.push_back(static_cast<std::uint16_t>(machine->getAsyncKeyState(vk::kEscape)));
    if (seen.size() == 1) {
      testing::pushKey(machine->windowId(), SDLK_ESCAPE, true);
      testing::pushKey(machine->windowId(), SDLK_ESCAPE, false);
    }
    if (seen.size() == 3) {
      machine->endProgram();
    }
  });
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{0, 1, 0}));
}

}  // namespace
}  // namespace quorvane::sdl
