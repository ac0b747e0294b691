// The tick loop on the real machine: what ends it, keys between ticks, and a quit request
// during the long pause of a tick.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include "BackendSupport.h"
#include "platform/TickLoop.h"

namespace quorvane::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = SdlMachine::Clock;

TEST(SdlTickLoop, ProgramEndedFromATickEndsTheLoop) {
  auto machine = testing::makeMachine();
  int ticks = 0;
  TickLoop(*machine).run([&] {
    if (++ticks == 5) {
      machine->endProgram();
    }
  });
  EXPECT_EQ(ticks, 5);
}

TEST(SdlTickLoop, WindowClosedBeforeAnyTickRunsNoGameCode) {
  auto machine = testing::makeMachine();
  testing::pushQuit();
  int ticks = 0;
  TickLoop(*machine).run([&] { ++ticks; });
  EXPECT_EQ(ticks, 0);
}

TEST(SdlTickLoop, WindowClosedDuringATickEndsTheLoopAfterIt) {
  auto machine = testing::makeMachine();
  int ticks = 0;
  TickLoop(*machine).run([&] {
    if (++ticks == 3) {
      testing::pushQuit();
    }
    ASSERT_LT(ticks, 100) << "the loop did not end";
  });
  EXPECT_EQ(ticks, 3);
}

TEST(SdlTickLoop, KeysPressedBetweenTicksReachTheNextTick) {
  auto machine = testing::makeMachine();
  std::vector<std::uint16_t> seen;
  TickLoop(*machine).run([&] {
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

// SIGTERM is a request to end; one that comes during a tick's long pause ends the program then,
// not when the pause is over.
TEST(SdlTickLoop, SignalDuringALongPauseEndsTheLoopAtOnce) {
  auto machine = testing::makeMachine();
  int ticks = 0;
  Clock::duration paused{};
  std::thread signaller([] {
    std::this_thread::sleep_for(200ms);
    kill(getpid(), SIGTERM);
  });
  TickLoop(*machine).run([&] {
    ++ticks;
    const auto start = Clock::now();
    try {
      machine->sleep(6000);
    } catch (...) {
      paused = Clock::now() - start;
      throw;
    }
  });
  signaller.join();
  EXPECT_EQ(ticks, 1);
  EXPECT_GT(paused, 150ms);
  EXPECT_LT(paused, 1s);
}

// A signal that lands after the last look at the events and before the wait begins still cuts
// the wait short, instead of being noticed only when the wait is over.
TEST(SdlTickLoop, ASignalJustBeforeAWaitCutsItShort) {
  auto machine = testing::makeMachine();
  machine->takeEvents();
  kill(getpid(), SIGTERM);
  const auto start = Clock::now();
  machine->waitForEvents(3s);
  EXPECT_LT(Clock::now() - start, 1s);
  machine->takeEvents();
  EXPECT_TRUE(machine->quitRequested());
}

}  // namespace
}  // namespace quorvane::sdl
