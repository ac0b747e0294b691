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
  testing::showFrame(*machine, frame);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(machine->window(), &width, &height);

  // Another window opens over the game's and closes again; the X server keeps nothing of what
  // it covered and asks the game to paint it again.
  SDL_Window* other = SDL_CreateWindow("other", 0, 0, 300, 200, SDL_WINDOW_BORDERLESS);
  ASSERT_NE(other, nullptr) << SDL_GetError();
  SDL_Surface* otherSurface = SDL_GetWindowSurface(other);
  ASSERT_NE(otherSurface, nullptr) << SDL_GetError();
  SDL_FillRect(otherSurface, nullptr, SDL_MapRGB(otherSurface->format, 0, 255, 0));
  SDL_UpdateWindowSurface(other);
  machine->takeEvents();
  ASSERT_EQ(testing::grabScreen(width, height).at(10, 10), 0x0000FF00u);
  SDL_DestroyWindow(other);

  machine->sleep(200);
  const testing::ScreenGrab screen = testing::grabScreen(width, height);
  EXPECT_EQ(screen.at(10, 10), 0x00123456u);
  EXPECT_EQ(screen.at(299, 199), 0x00123456u);
  EXPECT_EQ(screen.at(800, 600), 0x00123456u);
}

}  // namespace
}  // namespace quorvane::sdl
