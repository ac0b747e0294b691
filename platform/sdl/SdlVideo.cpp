// Starting and ending SDL's video subsystem.
#include "platform/sdl/SdlVideo.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/QuietStandardError.h"
#include "platform/sdl/XErrors.h"

namespace quorvane::sdl {
namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The display servers the environment names, in the order to try them. Left to itself SDL
// would also probe servers that are not there (with their libraries' own complaints) and
// then fall back on drawing into memory, which shows nothing.
std::string namedDisplayDrivers() {
  std::string drivers;
  if (isSet("DISPLAY")) {
    drivers = "x11";
  }
  if (isSet("WAYLAND_DISPLAY")) {
    drivers += drivers.empty() ? "wayland" : ",wayland";
  }
  return drivers;
}

}  // namespace

SdlVideo::SdlVideo() {
  // A driver the user names runs as named.
  if (!isSet("SDL_VIDEODRIVER")) {
    const std::string drivers = namedDisplayDrivers();
    if (drivers.empty()) {
      throw DisplayUnavailable("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  // SIGINT and SIGTERM are the quit watch's; SDL's own handlers would only queue events that a
  // thread stuck in the display server never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  int started = 0;
  {
    // libwayland and Xlib complain on standard error of their own accord; ours is the line.
    const QuietStandardError quiet;
    started = SDL_Init(SDL_INIT_VIDEO);
  }
  if (started != 0) {
    const std::string reason = SDL_GetError();
    SDL_Quit();
    throw DisplayUnavailable(reason);
  }
  takeOverXErrors();
}

SdlVideo::~SdlVideo() {
  SDL_Quit();
}

}  // namespace quorvane::sdl
