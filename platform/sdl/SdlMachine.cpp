// The SDL machine: routes SDL events to the key states and the window, waits to the
// microsecond for the next tick, and serves the game.
#include "platform/sdl/SdlMachine.h"

#include <SDL.h>
#include <poll.h>

#include <algorithm>
#include <ctime>
#include <exception>

#include "platform/sdl/Host.h"
#include "platform/sdl/XErrors.h"

namespace quorvane::sdl {

// Members are built in their declared order, so the quit watch blocks its signals before SDL
// starts and before the audio and loader threads exist, and the window is made before the
// display-mode switch and the display connection read its handle.
SdlMachine::SdlMachine(const Surface& icon, QuitWatch::OnDeadline onDeadline)
    : quitWatch_(std::move(onDeadline)),
      sound_(executableFolder()),
      window_(std::in_place, icon),
      displayModes_(window_->handle()),
      displayConnection_(displayConnectionOf(window_->handle())) {}

SdlMachine::~SdlMachine() {
  // A second end() after an earlier one can only raise the status, and resetting an already empty
  // window does nothing.
  end(std::uncaught_exceptions() > 0 ? 1 : 0);
}

void SdlMachine::end(int status) {
  // Arming comes first so that the grace starts even if closing the window then hangs in the
  // display server.
  quitWatch_.arm(status);
  window_.reset();
}

std::int16_t SdlMachine::getAsyncKeyState(std::int32_t virtualKey) {
  return keys_.query(virtualKey);
}

void SdlMachine::showCursor(std::int32_t show) {
  SDL_ShowCursor(show != 0 ? SDL_ENABLE : SDL_DISABLE);
}

void SdlMachine::sleep(std::int32_t milliseconds) {
  // Negative times count as zero, so sleep(-5) still takes the pending events once before
  // returning.
  waitUntil(Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0)));
  if (quitRequested()) {
    endProgram();
  }
}

void SdlMachine::playSound(const std::string& file, std::int32_t /*flags*/) {
  sound_.play(file);
}

void SdlMachine::queryDisplayMode(DisplayMode& mode) {
  displayModes_.query(mode);
}

std::int32_t SdlMachine::changeDisplayMode(const DisplayMode& mode, std::uint32_t flags) {
  return displayModes_.change(mode, flags);
}

float SdlMachine::secondsSinceMidnight() {
  return localSecondsSinceMidnight();
}

std::string SdlMachine::programFolder() {
  return executableFolder();
}

void SdlMachine::endProgram() {
  throw ProgramEnded{};
}

Surface& SdlMachine::visibleSurface() {
  return window_->presenter().visible();
}

void SdlMachine::showFrame() {
  window_->presenter().show();
  checkDisplay();
}

void SdlMachine::takeEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    handle(event);
  }
  checkDisplay();
}

void SdlMachine::checkDisplay() {
  // X errors are collected apart from the call that caused them, so they are checked after each
  // frame shown and each batch of events.
  if (auto error = takeXError()) {
    throw DisplayUnusable(*error);
  }
}

void SdlMachine::waitUntil(Clock::time_point deadline) {
  for (;;) {
    // Events are taken before the deadline is checked, so a deadline already past still drains the
    // queue once; on a quit request it returns without throwing and leaves the caller to act.
    takeEvents();
    if (quitRequested()) {
      return;
    }
    const auto now = Clock::now();
    if (now >= deadline) {
      return;
    }
    waitForEvents(deadline - now);
  }
}

void SdlMachine::waitForEvents(Clock::duration longest) {
  using namespace std::chrono;
  if (displayConnection_ >= 0) {
    // One wake-up at the deadline, to the microsecond, unless the display server speaks
    // first or SIGINT or SIGTERM comes.
    const auto ns = std::max<nanoseconds::rep>(duration_cast<nanoseconds>(longest).count(), 0);
    // For example, 1.5 ms left gives ns = 1,500,000 and a timeout of 0 s and 1,500,000 ns.
    const timespec timeout{static_cast<std::time_t>(ns / 1'000'000'000),
                           static_cast<long>(ns % 1'000'000'000)};
    pollfd watched[] = {{displayConnection_, POLLIN, 0}, {quitWatch_.wakeDescriptor(), POLLIN, 0}};
    // The result is not inspected: a timeout and a readable descriptor both return to waitUntil,
    // which checks again.
    ppoll(watched, 2, &timeout, nullptr);
    return;
  }
  // Elsewhere SDL's own wait, in whole milliseconds, and short enough to see a signal soon.
  constexpr milliseconds kLongestBlindWait{20};
  // Rounded up so the wait is never shorter than asked, at least 1 ms, and at most 20 ms: 0.3 ms
  // waits 1 ms, and 50 ms waits 20 ms and loops.
  const auto ms = std::clamp<milliseconds::rep>(ceil<milliseconds>(longest).count(), 1,
                                                kLongestBlindWait.count());
  SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
}

void SdlMachine::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // Only noted here; the game learns of it through quitRequested().
      quitRequested_ = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.windowID == window_->id()) {
        keys_.keyDown(event.key.keysym.sym, event.key.repeat != 0);
      }
      break;
    case SDL_KEYUP:
      if (event.key.windowID == window_->id()) {
        keys_.keyUp(event.key.keysym.sym);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_->id()) {
        break;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys_.focusLost();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        window_->presenter().repaint();
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        window_->presenter().resized();
      }
      break;
    default:
      break;
  }
}

}  // namespace quorvane::sdl
