// How large a sound may be, and the line that says which limit a sound is over.
#pragma once

#include <cstdint>
#include <string>

namespace quorvane::sdl {

inline constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;

// A sound's samples stay in memory, converted into the mixer's format, as long as the game
// runs: the game keeps at most this much of them for one sound.
inline constexpr std::uint64_t kLargestDecodedSound = 64 * kMegabyte;
// A file is read into memory whole before its samples can be counted, so a far larger one is
// not read at all. Its samples may still fit once converted (192-kHz sound shrinks to less
// than a quarter).
inline constexpr std::uint64_t kLargestSoundFile = 128 * kMegabyte;

struct SoundLimits {
  std::uint64_t fileBytes = 0;
  std::uint64_t decodedBytes = 0;
};
inline constexpr SoundLimits kSoundLimits{kLargestSoundFile, kLargestDecodedSound};

// A sound over a limit: its file, its decoded samples, or the room SDL's converter would need.
struct TooLarge {
  enum class Over { File, Decoded, Conversion };
  Over over = Over::Decoded;
  std::uint64_t bytes = 0;  // what it takes
  std::uint64_t limit = 0;  // what it may take
};

// "quorvane: sound PATH is too large to play (...)", naming what was over, with the path on
// one line; without a newline.
std::string tooLargeLine(const std::string& path, const TooLarge& tooLarge);

}  // namespace quorvane::sdl
