// Turns the game's sound names, written with '\' between folders, into paths on this system,
// and paths into text for one line of a message.
#pragma once

#include <string>

namespace quorvane::sdl {

// The file a sound name stands for. Where the name starts with the program's folder, that
// folder is used as it is (a '\' in its own name is part of that name); in the rest of the
// name, and in names that do not start with it, every '\' separates folders. Names are UTF-8,
// where a '\' byte is never part of another character.
std::string soundFilePath(const std::string& programFolder, const std::string& name);

// The path on one line: control characters (a newline in a folder's name, say) as \xNN.
std::string oneLine(const std::string& path);

}  // namespace quorvane::sdl
