// The game's Xlib error handlers. Xlib calls them with its display locked, so they call nothing
// of Xlib's: they note the error for the game's thread, or end the process with one line.
#include "platform/sdl/XErrors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <array>
#include <atomic>

namespace quorvane::sdl {
namespace {

// Xlib's handlers take no pointer of ours, so what they note lives here, process-wide.
struct NotedError {
  std::atomic<bool> seen = false;
  std::atomic<bool> taken = false;
  std::atomic<int> code = 0;
  std::atomic<int> request = 0;
  std::atomic<int> minor = 0;
};
NotedError noted;

int noteError(Display* /*display*/, XErrorEvent* error) {
  if (!noted.seen.exchange(true)) {
    noted.code = error->error_code;
    noted.request = error->request_code;
    noted.minor = error->minor_code;
  }
  return 0;
}

int endOnLostConnection(Display* /*display*/) {
  constexpr char kLine[] = "quorvane: the connection to the X server was lost\n";
  [[maybe_unused]] const auto written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  _exit(1);
}

// The core protocol's error names, by code.
std::string errorName(int code) {
  constexpr std::array<const char*, 18> kNames = {
      "",          "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",
      "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",
      "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};
  if (code > 0 && code < static_cast<int>(kNames.size())) {
    return kNames[static_cast<std::size_t>(code)];
  }
  return "error " + std::to_string(code);
}

}  // namespace

void takeOverXErrors() {
  noted.seen = false;
  noted.taken = false;
  XSetErrorHandler(noteError);
  XSetIOErrorHandler(endOnLostConnection);
}

std::optional<std::string> takeXError() {
  if (!noted.seen || noted.taken.exchange(true)) {
    return std::nullopt;
  }
  return "the X server reported an error the game did not cause (" + errorName(noted.code) +
         ", request " + std::to_string(noted.request) + "." + std::to_string(noted.minor) +
         "): another program may have closed the game's window";
}

}  // namespace quorvane::sdl
