// What a sound file looks like on disk now, to tell whether it has changed since it failed.
#pragma once

#include <cstdint>
#include <string>

namespace quorvane::sdl {

struct FileStamp {
  bool found = false;    // false when missing or out of reach
  bool regular = false;  // a plain file, not a folder or a device
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;  // moves with permissions too, so an unreadable file made readable

  bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path);

}  // namespace quorvane::sdl
