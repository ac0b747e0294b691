// Reading the display mode in force and switching the game window between display modes.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/DisplayMode.h"

struct SDL_Window;

namespace quorvane::sdl {

class DisplayModeSwitch {
 public:
  explicit DisplayModeSwitch(SDL_Window* window) : window_(window) {}

  // Fills size, depth, refresh rate and name of the mode in force on the window's display;
  // dmSize and dmDriverExtra stay as the caller set them.
  void query(DisplayMode& mode) const;
  // Applies a mode the display lists with that size, depth and refresh rate; any other is
  // refused with kDispChangeBadMode and nothing changes. 0 when applied.
  std::int32_t change(const DisplayMode& mode, std::uint32_t flags);

  // The last mode applied, if any, and whether the window holds it as an exclusive mode
  // (rather than sharing the desktop's).
  const std::optional<DisplayMode>& appliedMode() const { return applied_; }
  bool fullscreenExclusive() const { return exclusive_; }

 private:
  int displayIndex() const;
  bool isDesktopMode(const DisplayMode& mode) const;
  std::int32_t applyExclusive(const DisplayMode& mode);
  std::int32_t applyDesktop(const DisplayMode& mode);

  SDL_Window* window_;
  std::optional<DisplayMode> applied_;
  bool exclusive_ = false;
};

}  // namespace quorvane::sdl
