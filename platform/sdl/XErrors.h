// X errors the game did not cause: Xlib's handlers only take note of them, and the game's own
// thread ends the game; a lost connection ends it at once with one line.
#pragma once

#include <optional>
#include <string>

namespace quorvane::sdl {

// Puts the game's handlers in place of SDL's (which would set display modes from inside Xlib's
// error path and can deadlock there) and of Xlib's (which print several lines and exit).
void takeOverXErrors();

// The first X error since the handlers were put in place, said in words, once.
std::optional<std::string> takeXError();

}  // namespace quorvane::sdl
