// Showing the visible surface: in the window's framebuffer, by one converting blit into it, or
// through a streaming texture; only the frame's rectangle is pushed after each frame.
#include "platform/sdl/Presenter.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/Machine.h"
#include "platform/sdl/SdlVideo.h"

namespace quorvane::sdl {
namespace {

constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_RGB888;  // 0x00RRGGBB in 32 bits, as Pixel

// Whether the framebuffer stores its pixels exactly as a surface of ours does.
bool storesOurPixels(const SDL_Surface* framebuffer) {
  const SDL_PixelFormat* f = framebuffer->format;
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
         f->Bmask == 0x000000FFu && framebuffer->pitch % 4 == 0;
}

std::string depthOf(SDL_Window* window) {
  SDL_DisplayMode mode{};
  const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
  if (SDL_GetCurrentDisplayMode(display, &mode) != 0 || SDL_BITSPERPIXEL(mode.format) == 0) {
    return "a pixel format SDL does not know";
  }
  return std::to_string(SDL_BITSPERPIXEL(mode.format)) + " bits a pixel";
}

}  // namespace

Presenter::Presenter(SDL_Window* window)
    : window_(window), visible_(kVisibleWidth, kVisibleHeight) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the tick sets the pace, not the display
  if (!attach()) {
    throw DisplayUnusable("this display cannot show the game (" + depthOf(window) +
                          "): " + SDL_GetError());
  }
  pushAll();
}

Presenter::~Presenter() {
  if (wrapped_ != nullptr) SDL_FreeSurface(wrapped_);
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
}

bool Presenter::attach() {
  if (renderer_ != nullptr) return true;  // a renderer, once made, serves the window for good
  framebuffer_ = SDL_GetWindowSurface(window_);
  if (framebuffer_ == nullptr) return attachTexture();
  SDL_FillRect(framebuffer_, nullptr, SDL_MapRGB(framebuffer_->format, 0, 0, 0));
  // In a framebuffer smaller than the frame the visible surface would lose what does not fit:
  // it stays in memory of its own, whole, until the window is large enough again.
  if (storesOurPixels(framebuffer_) && framebuffer_->w >= kFrameWidth &&
      framebuffer_->h >= kFrameHeight) {
    path_ = Path::Framebuffer;
    visible_.moveTo(static_cast<Pixel*>(framebuffer_->pixels),
                    std::min(kVisibleWidth, framebuffer_->w),
                    std::min(kVisibleHeight, framebuffer_->h), framebuffer_->pitch / 4);
    return true;
  }
  path_ = Path::Converted;
  wrapped_ = SDL_CreateRGBSurfaceWithFormatFrom(
      visible_.row(0), visible_.width(), visible_.height(), 32, visible_.pitch() * 4, kFrameFormat);
  if (wrapped_ == nullptr) return false;
  // The new framebuffer shows the last frame from the start, as when the surface lies in it.
  SDL_Rect frame{0, 0, visible_.width(), visible_.height()};
  SDL_BlitSurface(wrapped_, nullptr, framebuffer_, &frame);
  return true;
}

bool Presenter::attachTexture() {
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return false;
  texture_ = SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_STREAMING,
                               visible_.width(), visible_.height());
  if (texture_ == nullptr) {
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    return false;
  }
  path_ = Path::Texture;
  return true;
}

void Presenter::detach() {
  if (renderer_ != nullptr) return;
  if (!visible_.isHome()) visible_.moveHome(kVisibleWidth, kVisibleHeight);
  if (wrapped_ != nullptr) {
    SDL_FreeSurface(wrapped_);
    wrapped_ = nullptr;
  }
  framebuffer_ = nullptr;  // SDL frees it when it makes the next one
}

void Presenter::show() {
  SDL_Rect frame{0, 0, visible_.width(), visible_.height()};
  switch (path_) {
    case Path::Framebuffer:
      break;
    case Path::Converted:
      SDL_BlitSurface(wrapped_, nullptr, framebuffer_, &frame);  // cuts the rectangle to fit
      break;
    case Path::Texture:
      SDL_UpdateTexture(texture_, nullptr, visible_.row(0),
                        visible_.pitch() * static_cast<int>(sizeof(Pixel)));
      drawTexture();
      return;
  }
  // SDL refuses the push once the window's size has changed: then the framebuffer is made
  // anew (the old one lives until then, and the frame with it) and shown whole.
  if (SDL_UpdateWindowSurfaceRects(window_, &frame, 1) != 0) resized();
}

void Presenter::repaint() {
  if (!pushAll()) resized();
}

void Presenter::resized() {
  detach();
  if (!attach()) {
    throw DisplayUnusable("the window can no longer show the game: " + std::string(SDL_GetError()));
  }
  pushAll();
}

bool Presenter::pushAll() {
  if (path_ == Path::Texture) {
    drawTexture();
    return true;
  }
  return SDL_UpdateWindowSurface(window_) == 0;  // the framebuffer holds the last frame
}

void Presenter::drawTexture() {
  const SDL_Rect frame{0, 0, visible_.width(), visible_.height()};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &frame);
  SDL_RenderPresent(renderer_);
}

}  // namespace quorvane::sdl
