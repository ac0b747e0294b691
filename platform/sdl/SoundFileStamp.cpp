// Sound file stamps from stat(2): identity, size and times, or that the file is not there.
#include "platform/sdl/SoundFileStamp.h"

#include <sys/stat.h>

namespace quorvane::sdl {
namespace {

std::int64_t nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

FileStamp stampOf(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) {
    return {};
  }
  return FileStamp{.found = true,
                   .regular = S_ISREG(status.st_mode),
                   .device = static_cast<std::uint64_t>(status.st_dev),
                   .inode = static_cast<std::uint64_t>(status.st_ino),
                   .size = static_cast<std::int64_t>(status.st_size),
                   .modifiedNs = nanoseconds(status.st_mtim),
                   .changedNs = nanoseconds(status.st_ctim)};
}

}  // namespace quorvane::sdl
