// The game window: opened over the whole screen, captioned "Form1", with the game's icon.
#include "platform/sdl/GameWindow.h"

#include <SDL.h>

#include "platform/sdl/Host.h"
#include "platform/sdl/SdlVideo.h"

namespace quorvane::sdl {
namespace {

void setIcon(SDL_Window* window, const Surface& icon) {
  if (icon.width() <= 0 || icon.height() <= 0) {
    return;
  }
  // SDL only reads the pixels while it copies the icon.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Pixel*>(icon.row(0)), icon.width(), icon.height(), 32,
      icon.pitch() * static_cast<int>(sizeof(Pixel)), SDL_PIXELFORMAT_RGB888);
  if (picture != nullptr) {
    SDL_SetWindowIcon(window, picture);
    SDL_FreeSurface(picture);
  }
}

}  // namespace

GameWindow::GameWindow(const Surface& icon) {
  // Frames go straight to the X server's framebuffer: no OpenGL context behind the window
  // surface, and so no wait for the display's refresh either.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    throw DisplayUnavailable(SDL_GetError());
  }
  window_ = SDL_CreateWindow("Form1", 0, 0, desktop.w, desktop.h,
                             SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS |
                                 SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_SHOWN);
  if (window_ == nullptr) {
    throw DisplayUnavailable(SDL_GetError());
  }
  id_ = SDL_GetWindowID(window_);
  setIcon(window_, icon);
  try {
    presenter_ = std::make_unique<Presenter>(window_);
  } catch (...) {
    SDL_DestroyWindow(window_);
    throw;
  }
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
}

GameWindow::~GameWindow() {
  presenter_.reset();
  destroyWindow(window_);
}

}  // namespace quorvane::sdl
