// WAV files decoded with SDL's own reader and converted into the format the mixer plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "platform/sdl/SoundFormat.h"
#include "platform/sdl/SoundSize.h"

namespace quorvane::sdl {

// Samples in the target format, in a buffer of our own.
struct DecodedSamples {
  std::unique_ptr<std::uint8_t[]> bytes;
  std::uint32_t size = 0;
};

// Not a WAV file that SDL can read and convert.
struct Undecodable {};

using DecodedWav = std::variant<DecodedSamples, TooLarge, Undecodable>;

// Reads the WAV file and converts its samples into the target format. A file over the limit
// for a file is not read; a sound whose samples would take more than the limit once converted
// is not kept, and not even converted where the converter's figures already show it; nor is
// one whose conversion SDL cannot work in.
DecodedWav decodeWav(const std::string& path, const AudioFormat& target, const SoundLimits& limits);

}  // namespace quorvane::sdl
