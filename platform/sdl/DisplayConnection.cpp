// The X server behind an SDL window, through SDL's window-manager information: its socket, and
// taking the window off the screen.
#include <SDL.h>
#include <SDL_syswm.h>

#include "platform/sdl/Host.h"

namespace quorvane::sdl {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// The X connection and window behind the SDL window; false where it is not on X.
bool onX11(SDL_Window* window, SDL_SysWMinfo& info) {
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
         info.info.x11.display != nullptr;
}
#endif

}  // namespace

int displayConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (SDL_SysWMinfo info; onX11(window, info)) {
    return ConnectionNumber(info.info.x11.display);
  }
#else
  (void)window;
#endif
  return -1;
}

void unmapWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (SDL_SysWMinfo info; onX11(window, info)) {
    XUnmapWindow(info.info.x11.display, info.info.x11.window);
    XSync(info.info.x11.display, False);
  }
#else
  (void)window;
#endif
}

}  // namespace quorvane::sdl
