// The running executable's folder.
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <filesystem>
#include <system_error>

#include "platform/sdl/Host.h"

namespace quorvane::sdl {

std::string executableFolder() {
  std::error_code error;
  // On Linux, /proc/self/exe links to the running executable, so its parent is the folder.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && exe.has_parent_path()) {
    return exe.parent_path().string();
  }
  std::string folder;
  // The fallback is SDL's base path, which ends in a separator; trailing slashes are stripped but
  // a lone "/" is kept, and the result is empty when both fail.
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
}

}  // namespace quorvane::sdl
