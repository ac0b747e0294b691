// The game window: opened over the whole screen, showing frames through its window surface.
#include "platform/sdl/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/sdl/SdlVideo.h"

namespace quorvane::sdl {
namespace {

constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB in 32 bits

void setIcon(SDL_Window* window, const Surface& icon) {
  if (icon.width() <= 0 || icon.height() <= 0) {
    return;
  }
  // SDL only reads the pixels while it copies the icon.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Pixel*>(icon.image().data()), icon.width(), icon.height(), 32,
      icon.width() * static_cast<int>(sizeof(Pixel)), kFrameFormat);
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
  SDL_RaiseWindow(window_);
  SDL_SetWindowInputFocus(window_);
}

GameWindow::~GameWindow() {
  if (lastFrame_ != nullptr) {
    SDL_FreeSurface(lastFrame_);
  }
  SDL_DestroyWindow(window_);
}

void GameWindow::show(const Surface& frame) {
  if (lastFrame_ == nullptr || lastFrame_->w != frame.width() || lastFrame_->h != frame.height()) {
    if (lastFrame_ != nullptr) {
      SDL_FreeSurface(lastFrame_);
    }
    lastFrame_ = SDL_CreateRGBSurfaceWithFormat(0, frame.width(), frame.height(), 32, kFrameFormat);
    if (lastFrame_ == nullptr) {
      return;
    }
  }
  const std::size_t rowBytes = static_cast<std::size_t>(frame.width()) * sizeof(Pixel);
  auto* pixels = static_cast<unsigned char*>(lastFrame_->pixels);
  for (int y = 0; y < frame.height(); ++y) {
    std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(lastFrame_->pitch),
                frame.row(y), rowBytes);
  }
  repaint();
}

void GameWindow::repaint() {
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) {
    return;
  }
  const Uint32 black = SDL_MapRGB(target->format, 0, 0, 0);
  if (lastFrame_ == nullptr) {
    SDL_FillRect(target, nullptr, black);
  } else {
    // Only the parts of the window the frame does not cover are blackened.
    const SDL_Rect right{lastFrame_->w, 0, std::max(0, target->w - lastFrame_->w), target->h};
    const SDL_Rect below{0, lastFrame_->h, std::min(target->w, lastFrame_->w),
                         std::max(0, target->h - lastFrame_->h)};
    SDL_FillRect(target, &right, black);
    SDL_FillRect(target, &below, black);
    SDL_Rect at{0, 0, lastFrame_->w, lastFrame_->h};
    SDL_BlitSurface(lastFrame_, nullptr, target, &at);
  }
  SDL_UpdateWindowSurface(window_);
}

}  // namespace quorvane::sdl
