// What the backend asks of the host system: the local clock, the program's folder, the
// display server's connection, and standard streams that are really open.
#pragma once

#include <string>

struct SDL_Window;

namespace quorvane::sdl {

// Local time since midnight, in seconds, with its fraction.
float localSecondsSinceMidnight();

// The folder that holds the running executable, without a final separator.
std::string executableFolder();

// The socket to the X server behind the window, to wait on; -1 where the window is not on X.
int displayConnectionOf(SDL_Window* window);

// Takes the window off the screen at once and destroys it, which puts back the desktop's display
// mode if the game changed it. SDL, left to itself, would wait up to 0.1 s for a window manager
// to let it leave full screen, even where there is none, and for good where another program
// has destroyed the window.
void destroyWindow(SDL_Window* window);

// Gives each of standard input, output and error that was started closed /dev/null, before
// anything else can take its number, and lets writes to a closed pipe fail rather than end
// the program.
void openStandardStreams();

}  // namespace quorvane::sdl
