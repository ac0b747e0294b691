// The machine the game runs on, through SDL2: window, keys, cursor, sleep, sound, display modes,
// and the waits and events of the tick loop.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Machine.h"
#include "platform/TickLoop.h"
#include "platform/sdl/DisplayModeSwitch.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/KeyStates.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SoundPlayer.h"

union SDL_Event;

namespace quorvane::sdl {

class SdlMachine final : public Machine, public TickHost {
 public:
  // Opens the game window with the icon and the audio device; throws DisplayUnavailable
  // when there is no display, DisplayUnusable when it cannot show the game's frames.
  explicit SdlMachine(const Surface& icon);
  ~SdlMachine() override;
  SdlMachine(const SdlMachine&) = delete;
  SdlMachine& operator=(const SdlMachine&) = delete;

  std::int16_t getAsyncKeyState(std::int32_t virtualKey) override;
  void showCursor(std::int32_t show) override;
  // Holds the thread for the time given, taking the desktop's events meanwhile; a request to
  // end the program ends it at once (ProgramEnded).
  void sleep(std::int32_t milliseconds) override;
  void playSound(const std::string& file, std::int32_t flags) override;
  void queryDisplayMode(DisplayMode& mode) override;
  std::int32_t changeDisplayMode(const DisplayMode& mode, std::uint32_t flags) override;
  float secondsSinceMidnight() override;
  std::string programFolder() override;
  [[noreturn]] void endProgram() override;
  Surface& visibleSurface() override;
  void showFrame() override;

  Clock::time_point now() override { return Clock::now(); }
  void takeEvents() override;
  void waitUntil(Clock::time_point deadline) override;
  bool quitRequested() const override { return quitRequested_; }
  // Sleeps until the display server speaks, a request to end the program comes, or the time
  // given has passed.
  void waitForEvents(Clock::duration longest);

  SDL_Window* window() const { return window_.handle(); }
  std::uint32_t windowId() const { return window_.id(); }
  Presenter::Path presentation() { return window_.presenter().path(); }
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
  int displayConnection_ = -1;  // the display server's socket, where SDL lets us see it
  // While we wait on that socket, SIGINT and SIGTERM are let through only during the wait
  // itself, so that one coming just before it still cuts it short.
  sigset_t signalsBefore_{};
  sigset_t signalsWhileWaiting_{};
  bool quitRequested_ = false;
};

}  // namespace quorvane::sdl
