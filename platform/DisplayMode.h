// The display-mode record the game saves, changes and puts back, and its flags.
#pragma once

#include <cstdint>
#include <string>

namespace quorvane {

inline constexpr std::uint32_t kCdsUpdateRegistry = 1;  // apply the mode and keep it
inline constexpr std::uint32_t kCdsFullscreen = 4;      // apply the mode for full-screen use
inline constexpr std::int32_t kDispChangeSuccessful = 0;
inline constexpr std::int32_t kDispChangeBadMode = -2;

// Which fields of the record hold a value.
inline constexpr std::uint32_t kDmBitsPerPel = 0x00040000;
inline constexpr std::uint32_t kDmPelsWidth = 0x00080000;
inline constexpr std::uint32_t kDmPelsHeight = 0x00100000;
inline constexpr std::uint32_t kDmDisplayFrequency = 0x00400000;

struct DisplayMode {
  std::string dmDeviceName;
  std::int16_t dmSize = 0;
  std::int16_t dmDriverExtra = 0;
  std::uint32_t dmFields = 0;
  std::int16_t dmBitsPerPel = 0;
  std::uint32_t dmPelsWidth = 0;
  std::uint32_t dmPelsHeight = 0;
  std::uint32_t dmDisplayFrequency = 0;  // Hz; 0 where the display reports none

  bool operator==(const DisplayMode&) const = default;
};

}  // namespace quorvane
