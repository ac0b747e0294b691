// The SDL machine: routes SDL events to the key states and the window, and serves the game.
#include "platform/sdl/SdlMachine.h"

#include <SDL.h>

#include <algorithm>

#include "platform/sdl/Host.h"

namespace quorvane::sdl {

SdlMachine::SdlMachine(const Surface& icon)
    : window_(icon), displayModes_(window_.handle()), sound_(executableFolder()) {}

std::int16_t SdlMachine::getAsyncKeyState(std::int32_t virtualKey) {
  return keys_.query(virtualKey);
}

void SdlMachine::showCursor(std::int32_t show) {
  SDL_ShowCursor(show != 0 ? SDL_ENABLE : SDL_DISABLE);
}

void SdlMachine::sleep(std::int32_t milliseconds) {
  takeEventsUntil(Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0)), false);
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

void SdlMachine::showFrame(const Surface& visible) {
  window_.show(visible);
}

void SdlMachine::pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    handle(event);
  }
}

void SdlMachine::takeEventsUntil(Clock::time_point deadline, bool stopOnQuit) {
  using std::chrono::ceil;
  using std::chrono::milliseconds;
  pumpEvents();
  for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
    if (stopOnQuit && quitRequested_) {
      return;
    }
    const auto wait = std::max<milliseconds::rep>(ceil<milliseconds>(deadline - now).count(), 1);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(wait)) != 0) {
      handle(event);
      pumpEvents();
    }
  }
}

void SdlMachine::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quitRequested_ = true;
      break;
    case SDL_KEYDOWN:
      if (event.key.windowID == window_.id()) {
        keys_.keyDown(event.key.keysym.sym, event.key.repeat != 0);
      }
      break;
    case SDL_KEYUP:
      if (event.key.windowID == window_.id()) {
        keys_.keyUp(event.key.keysym.sym);
      }
      break;
    case SDL_WINDOWEVENT:
      if (event.window.windowID != window_.id()) {
        break;
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        keys_.focusLost();
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        window_.repaint();
      }
      break;
    default:
      break;
  }
}

}  // namespace quorvane::sdl
