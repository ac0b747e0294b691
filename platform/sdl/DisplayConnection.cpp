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

void destroyWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (SDL_SysWMinfo info; onX11(window, info)) {
    Display* display = info.info.x11.display;
    const Window xWindow = info.info.x11.window;
    if (XWindowAttributes attributes{}; XGetWindowAttributes(display, xWindow, &attributes) == 0) {
      // Another program destroyed it. SDL, hiding it before it lets it go, would wait for the
      // server to say it is off the screen, which it never will: that word is given here.
      XEvent unmapped{};
      unmapped.xunmap.type = UnmapNotify;
      unmapped.xunmap.display = display;
      unmapped.xunmap.event = xWindow;
      unmapped.xunmap.window = xWindow;
      XPutBackEvent(display, &unmapped);
    } else {
      XUnmapWindow(display, xWindow);
      XSync(display, False);
    }
    SDL_DestroyWindow(window);
    // What the server answers to the window's end is heard now, by the game's handlers.
    XSync(display, False);
    return;
  }
#endif
  SDL_DestroyWindow(window);
}

}  // namespace quorvane::sdl
