// The machine the game runs on, through SDL2: window, keys, cursor, sleep, sound, display modes,
// and the waits and events of the tick loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Machine.h"
#include "platform/TickLoop.h"
#include "platform/sdl/DisplayModeSwitch.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/KeyStates.h"
#include "platform/sdl/QuitWatch.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SoundPlayer.h"

union SDL_Event;

namespace quorvane::sdl {

class SdlMachine final : public Machine, public TickHost {
 public:
  // Watches for SIGINT and SIGTERM, opens the audio device and the game window with the icon;
  // throws DisplayUnavailable when there is no display, DisplayUnusable when it cannot show
  // the game's frames. Once the machine ends, the program has a grace to end by, after which
  // onDeadline ends it.
  explicit SdlMachine(const Surface& icon,
                      QuitWatch::OnDeadline onDeadline = QuitWatch::endProcess);
  // Ends the machine as end() does (status 1 when an exception is on its way), then closes the
  // sound and SDL.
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
  bool quitRequested() const override { return quitRequested_ || quitWatch_.requested(); }
  // Sleeps until the display server speaks, a request to end the program comes, or the time
  // given has passed.
  void waitForEvents(Clock::duration longest);

  // The program is ending with this status: from now on it has a grace to end by, and the
  // window leaves the screen at once, which puts back the desktop's display mode and cursor.
  // Nothing of the machine is used after it but its destruction.
  void end(int status);

  SDL_Window* window() const { return window_->handle(); }
  std::uint32_t windowId() const { return window_->id(); }
  Presenter::Path presentation() { return window_->presenter().path(); }
  bool hasAudio() const { return sound_.hasAudio(); }
  const std::optional<DisplayMode>& appliedMode() const { return displayModes_.appliedMode(); }
  bool fullscreenExclusive() const { return displayModes_.fullscreenExclusive(); }

 private:
  void handle(const SDL_Event& event);
  // Ends the game when the X server reported an error the game did not cause.
  void checkDisplay();

  // Made in this order and ended in the reverse, after end(): what the player sees goes
  // first, the sound last.
  QuitWatch quitWatch_;
  SdlVideo video_;
  SoundPlayer sound_;
  std::optional<GameWindow> window_;  // none once the machine has ended
  DisplayModeSwitch displayModes_;
  KeyStates keys_;
  int displayConnection_ = -1;  // the display server's socket, where SDL lets us see it
  bool quitRequested_ = false;
};

}  // namespace quorvane::sdl
