// The game window destroyed by another program, as X errors reach the game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "BackendSupport.h"

// Xlib's macros (None, Status, ...) would clash with GoogleTest's names above.
#include <SDL_syswm.h>

namespace quorvane::sdl {
namespace {

using testing::makeMachine;

// Another program destroys the game's window: the game is told so in words of its own, not by
// Xlib's report and exit, and its end neither hangs nor waits for the server.
TEST(SdlWindow, DestroyedByAnotherProgramEndsTheGameInWords) {
  auto machine = makeMachine();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_EQ(SDL_GetWindowWMInfo(machine->window(), &info), SDL_TRUE);
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  XDestroyWindow(other, info.info.x11.window);
  XCloseDisplay(other);

  const Surface frame(kFrameWidth, kFrameHeight);
  std::string said;
  try {
    for (int tick = 0; tick < 100 && said.empty(); ++tick) {
      testing::showFrame(*machine, frame);
      machine->waitForEvents(std::chrono::milliseconds(10));
      machine->takeEvents();
    }
  } catch (const DisplayUnusable& error) {
    said = error.what();
  }
  EXPECT_NE(said.find("another program may have closed the game's window"), std::string::npos)
      << said;
  const auto ending = std::chrono::steady_clock::now();
  machine.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - ending, std::chrono::seconds(1));
}

}  // namespace
}  // namespace quorvane::sdl
