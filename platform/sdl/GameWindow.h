// The game's borderless full-screen window, with the visible surface it shows.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Surface.h"
#include "platform/sdl/Presenter.h"

struct SDL_Window;

namespace quorvane::sdl {

class GameWindow {
 public:
  // Opens the window captioned "Form1" over the whole screen with the icon, black; throws
  // DisplayUnavailable when it cannot, DisplayUnusable when it cannot show frames.
  explicit GameWindow(const Surface& icon);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  std::uint32_t id() const { return id_; }
  Presenter& presenter() { return *presenter_; }

 private:
  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  std::unique_ptr<Presenter> presenter_;  // made once the window is there, gone before it
};

}  // namespace quorvane::sdl
