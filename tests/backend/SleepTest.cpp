// The machine's sleep: holds for the whole time while it keeps taking the desktop's events.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BackendSupport.h"

namespace quorvane::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(SdlSleep, LastsAtLeastTheTimeGiven) {
  auto machine = testing::makeMachine();
  for (const int ms : {0, 1, 15, 120}) {
    const auto start = Clock::now();
    machine->sleep(ms);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(ms)) << ms << " ms";
  }
}

TEST(SdlSleep, KeyPressedDuringSleepIsSeenAfterwards) {
  auto machine = testing::makeMachine();
  const std::uint32_t id = machine->windowId();
  std::thread presser([id] {
    std::this_thread::sleep_for(100ms);
    testing::pushKey(id, SDLK_SPACE, true);
    testing::pushKey(id, SDLK_SPACE, false);
  });
  const auto start = Clock::now();
  machine->sleep(300);
  const auto slept = Clock::now() - start;
  presser.join();
  EXPECT_GE(slept, 300ms);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYUP), 0)
      << "the key events were left in the queue";
  EXPECT_EQ(static_cast<std::uint16_t>(machine->getAsyncKeyState(vk::kSpace)), 1);
}

TEST(SdlSleep, WindowExposedDuringSleepIsRepainted) {
  auto machine = testing::makeMachine();
  Surface frame(801, 601, std::vector<Pixel>(801 * 601, 0x00123456));
  machine->showFrame(frame);
  // Something else painted over the window.
  SDL_Surface* target = SDL_GetWindowSurface(machine->window());
  ASSERT_NE(target, nullptr);
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 255, 0));
  SDL_UpdateWindowSurface(machine->window());
  ASSERT_EQ(testing::grabScreen(target->w, target->h).at(10, 10), 0x0000FF00u);

  const std::uint32_t id = machine->windowId();
  std::thread exposer([id] {
    std::this_thread::sleep_for(50ms);
    testing::pushWindowEvent(id, SDL_WINDOWEVENT_EXPOSED);
  });
  machine->sleep(200);
  exposer.join();
  const testing::ScreenGrab screen = testing::grabScreen(target->w, target->h);
  EXPECT_EQ(screen.at(10, 10), 0x00123456u);
  EXPECT_EQ(screen.at(800, 600), 0x00123456u);
}

}  // namespace
}  // namespace quorvane::sdl
