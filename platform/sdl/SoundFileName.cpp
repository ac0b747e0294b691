// Sound names to paths (the program's folder as it is, '\' as a separator after it), and paths
// written on one line.
#include "platform/sdl/SoundFileName.h"

#include <algorithm>
#include <cstddef>

namespace quorvane::sdl {
namespace {

// Whether the name lies in the folder: it starts with the folder's whole name.
bool startsWithFolder(const std::string& name, const std::string& folder) {
  if (folder.empty() || !name.starts_with(folder)) {
    return false;
  }
  if (name.size() == folder.size() || folder.back() == '/') {
    return true;
  }
  const char next = name[folder.size()];
  return next == '\\' || next == '/';
}

}  // namespace

std::string soundFilePath(const std::string& programFolder, const std::string& name) {
  const auto kept =
      static_cast<std::ptrdiff_t>(startsWithFolder(name, programFolder) ? programFolder.size() : 0);
  std::string path = name;
  std::replace(path.begin() + kept, path.end(), '\\', '/');
  return path;
}

std::string oneLine(const std::string& path) {
  std::string line;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      constexpr char kHex[] = "0123456789ABCDEF";
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 0xF];
    } else {
      line += c;
    }
  }
  return line;
}

}  // namespace quorvane::sdl
