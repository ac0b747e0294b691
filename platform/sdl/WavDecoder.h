// WAV files decoded with SDL's own reader and converted into the format the mixer plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/sdl/SoundFormat.h"

namespace quorvane::sdl {

// Samples in the target format, in a buffer of our own.
struct DecodedSamples {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::uint32_t size = 0;
};

// A sound that would pass the memory limit, and the bytes it would take.
struct TooLarge {
  std::uint64_t bytes = 0;
};

// Not a WAV file that SDL can read and convert.
struct Undecodable {};

using DecodedWav = std::variant<DecodedSamples, TooLarge, Undecodable>;

// Reads the WAV file and converts its samples into the target format. A sound whose samples
// would take more than `limit` bytes is not kept, and is not even read or converted where the
// file's size or the converter's figures already show it.
DecodedWav decodeWav(const std::string& path, const AudioFormat& target, std::uint64_t limit);

}  // namespace quorvane::sdl
