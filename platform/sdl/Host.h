// What the backend asks of the host system: the local clock and the program's folder.
#pragma once

#include <string>

namespace quorvane::sdl {

// Local time since midnight, in seconds, with its fraction.
float localSecondsSinceMidnight();

// The folder that holds the running executable, without a final separator.
std::string executableFolder();

}  // namespace quorvane::sdl
