// The game's borderless full-screen window and the frame it shows.
#pragma once

#include <cstdint>

#include "platform/Surface.h"

struct SDL_Window;
struct SDL_Surface;

namespace quorvane::sdl {

class GameWindow {
 public:
  // Opens the window captioned "Form1" over the whole screen with the icon; throws
  // DisplayUnavailable when it cannot.
  explicit GameWindow(const Surface& icon);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* handle() const { return window_; }
  std::uint32_t id() const { return id_; }

  // Puts the frame on the screen now, 1:1 at the window's top-left, black elsewhere, and
  // keeps it for repaints.
  void show(const Surface& frame);
  // Paints the last frame shown again, as after the window was exposed.
  void repaint();

 private:
  SDL_Window* window_ = nullptr;
  std::uint32_t id_ = 0;
  SDL_Surface* lastFrame_ = nullptr;
};

}  // namespace quorvane::sdl
