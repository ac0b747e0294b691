// The files of assets/ that the build puts into the executable, looked up by file name.
#pragma once

#include <span>
#include <string_view>

namespace quorvane::assets {

// The bytes of the built-in file of that name (e.g. "player.bmp"); empty when there is none.
std::span<const unsigned char> embeddedFile(std::string_view name);

}  // namespace quorvane::assets
