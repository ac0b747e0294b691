// Display modes: only a mode the display lists is applied, never SDL's closest substitute.
#include "platform/sdl/DisplayModeSwitch.h"

#include <SDL.h>

namespace quorvane::sdl {
namespace {

constexpr std::int32_t kDispChangeFailed = -1;
constexpr Uint32 kFullscreenFlags = SDL_WINDOW_FULLSCREEN_DESKTOP;  // both full-screen bits

bool matches(const SDL_DisplayMode& listed, const DisplayMode& wanted) {
  // A listed rate of 0 (unknown) or a wanted mode without the frequency field matches any rate;
  // wanted 800 x 600 x 32 without frequency matches a listed 800 x 600 at 60 Hz.
  const bool refreshMatches =
      listed.refresh_rate == 0 || (wanted.dmFields & kDmDisplayFrequency) == 0 ||
      static_cast<std::uint32_t>(listed.refresh_rate) == wanted.dmDisplayFrequency;
  // Negative listed sizes are refused before the unsigned cast, so that -1 cannot turn into a huge
  // width that happens to match.
  return listed.w >= 0 && listed.h >= 0 &&
         static_cast<std::uint32_t>(listed.w) == wanted.dmPelsWidth &&
         static_cast<std::uint32_t>(listed.h) == wanted.dmPelsHeight &&
         static_cast<int>(SDL_BITSPERPIXEL(listed.format)) == wanted.dmBitsPerPel && refreshMatches;
}

// The first matching mode in SDL's list order wins; a failed or negative count yields no mode.
std::optional<SDL_DisplayMode> listedMode(int display, const DisplayMode& wanted) {
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode listed{};
    if (SDL_GetDisplayMode(display, i, &listed) == 0 && matches(listed, wanted)) {
      return listed;
    }
  }
  return std::nullopt;
}

}  // namespace

int DisplayModeSwitch::displayIndex() const {
  const int index = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a negative index when it cannot tell the window's display; display 0 is used then.
  return index < 0 ? 0 : index;
}

void DisplayModeSwitch::query(DisplayMode& mode) const {
  const int display = displayIndex();
  SDL_DisplayMode current{};
  // On failure the caller's mode is left exactly as it was, fields included.
  if (SDL_GetCurrentDisplayMode(display, &current) != 0) {
    return;
  }
  const char* name = SDL_GetDisplayName(display);
  mode.dmDeviceName = name != nullptr ? name : "";
  mode.dmBitsPerPel = static_cast<std::int16_t>(SDL_BITSPERPIXEL(current.format));
  mode.dmPelsWidth = static_cast<std::uint32_t>(current.w);
  mode.dmPelsHeight = static_cast<std::uint32_t>(current.h);
  // SDL reports 0 here when it does not know the refresh rate.
  mode.dmDisplayFrequency = static_cast<std::uint32_t>(current.refresh_rate);
  mode.dmFields = kDmBitsPerPel | kDmPelsWidth | kDmPelsHeight | kDmDisplayFrequency;
}

bool DisplayModeSwitch::isDesktopMode(const DisplayMode& mode) const {
  SDL_DisplayMode desktop{};
  return SDL_GetDesktopDisplayMode(displayIndex(), &desktop) == 0 && matches(desktop, mode);
}

std::int32_t DisplayModeSwitch::change(const DisplayMode& mode, std::uint32_t flags) {
  // Nothing here keeps a stored mode: keeping the mode means applying it, and the desktop's
  // own mode is held by sharing the desktop rather than switching.
  if ((flags & kCdsFullscreen) == 0 && isDesktopMode(mode)) {
    // Only a request without the full-screen flag for the desktop's own mode shares the desktop;
    // every other request switches to an exclusive mode.
    return applyDesktop(mode);
  }
  return applyExclusive(mode);
}

std::int32_t DisplayModeSwitch::applyExclusive(const DisplayMode& mode) {
  const std::optional<SDL_DisplayMode> listed = listedMode(displayIndex(), mode);
  if (!listed) {
    return kDispChangeBadMode;
  }
  // The window's full-screen state and mode are saved first, so that a refusal at either step can
  // put both back.
  const Uint32 previousFlags = SDL_GetWindowFlags(window_) & kFullscreenFlags;
  SDL_DisplayMode previousMode{};
  const bool hadMode = SDL_GetWindowDisplayMode(window_, &previousMode) == 0;
  if (SDL_SetWindowDisplayMode(window_, &*listed) != 0 ||
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
    if (hadMode) {
      SDL_SetWindowDisplayMode(window_, &previousMode);
    }
    SDL_SetWindowFullscreen(window_, previousFlags);
    return kDispChangeFailed;
  }
  // applied_ and exclusive_ change only on success, so after a failure they still describe the
  // mode held before.
  applied_ = mode;
  exclusive_ = true;
  return kDispChangeSuccessful;
}

std::int32_t DisplayModeSwitch::applyDesktop(const DisplayMode& mode) {
  const Uint32 previousFlags = SDL_GetWindowFlags(window_) & kFullscreenFlags;
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_SetWindowFullscreen(window_, previousFlags);
    return kDispChangeFailed;
  }
  applied_ = mode;
  exclusive_ = false;
  return kDispChangeSuccessful;
}

}  // namespace quorvane::sdl
