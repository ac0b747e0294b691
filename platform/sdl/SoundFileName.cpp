// Sound names to paths: the program's folder as it is, '\' as a separator after it.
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

}  // namespace quorvane::sdl
