// The machine the game runs on, through SDL2: window, keys, cursor, sleep, sound, display modes.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Machine.h"
#include "platform/sdl/DisplayModeSwitch.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/KeyStates.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SoundPlayer.h"

union SDL_Event;

namespace quorvane::sdl {

class SdlMachine final : public Machine {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens the game window with the icon and the audio device; throws DisplayUnavailable
  // when there is no display.
  explicit SdlMachine(const Surface& icon);

  std::int16_t getAsyncKeyState(std::int32_t virtualKey) override;
  void showCursor(std::int32_t show) override;
  void sleep(std::int32_t milliseconds) override;
  void playSound(const std::string& file, std::int32_t flags) override;
  void queryDisplayMode(DisplayMode& mode) override;
  std::int32_t changeDisplayMode(const DisplayMode& mode, std::uint32_t flags) override;
  float secondsSinceMidnight() override;
  std::string programFolder() override;
  [[noreturn]] void endProgram() override;
  void showFrame(const Surface& visible) override;

  // Takes the SDL events waiting now.
  void pumpEvents();
  // Takes SDL events as they come until the deadline; returns early only when asked to
  // and the desktop closed the window.
  void takeEventsUntil(Clock::time_point deadline, bool stopOnQuit);
  // The desktop asked the program to end (the window was closed).
  bool quitRequested() const { return quitRequested_; }

  SDL_Window* window() const { return window_.handle(); }
  std::uint32_t windowId() const { return window_.id(); }
  bool hasAudio() const { return sound_.hasAudio(); }
  const std::optional<DisplayMode>& appliedMode() const { return displayModes_.appliedMode(); }
  bool fullscreenExclusive() const { return displayModes_.fullscreenExclusive(); }

 private:
  void handle(const SDL_Event& event);

  SdlVideo video_;
  GameWindow window_;
  DisplayModeSwitch displayModes_;
  SoundPlayer sound_;
  KeyStates keys_;
  bool quitRequested_ = false;
};

}  // namespace quorvane::sdl
