// Decoding WAV files: SDL_LoadWAV_RW reads them, SDL's audio converter turns them into ours.
#include "platform/sdl/WavDecoder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace quorvane::sdl {
namespace {

// The room SDL's converter works in, for a moment, at most: the game's own bound on what a
// sound may take while it loads (SDL's own, an int's count of bytes, is twice as much).
constexpr std::uint64_t kLargestConversion = 1024 * kMegabyte;

struct FreeWav {
  void operator()(Uint8* samples) const { SDL_FreeWAV(samples); }
};
using WavSamples = std::unique_ptr<Uint8, FreeWav>;

DecodedSamples copyOf(const Uint8* bytes, std::uint32_t size) {
  DecodedSamples copy{std::make_unique_for_overwrite<std::uint8_t[]>(size), size};
  std::memcpy(copy.bytes.get(), bytes, size);
  return copy;
}

// Opens the file for reading only if it is a regular file. Opening without waiting first means
// that whatever took its place since it was looked at (a pipe with no writer, say) cannot hold
// the loader up.
SDL_RWops* openRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    return nullptr;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    close(fd);
    return nullptr;
  }
  FILE* stream = fdopen(fd, "rb");
  if (stream == nullptr) {
    close(fd);
    return nullptr;
  }
  SDL_RWops* file = SDL_RWFromFP(stream, SDL_TRUE);  // closes the stream with itself
  if (file == nullptr) {
    std::fclose(stream);
  }
  return file;
}

}  // namespace

DecodedWav decodeWav(const std::string& path, const AudioFormat& target,
                     const SoundLimits& limits) {
  SDL_RWops* file = openRegularFile(path);
  if (file == nullptr) {
    return Undecodable{};
  }
  // The file's samples are read into memory whole before anything else can be said.
  if (const Sint64 fileSize = SDL_RWsize(file);
      fileSize > 0 && static_cast<std::uint64_t>(fileSize) > limits.fileBytes) {
    SDL_RWclose(file);
    return TooLarge{TooLarge::Over::File, static_cast<std::uint64_t>(fileSize), limits.fileBytes};
  }
  SDL_AudioSpec spec{};
  Uint8* raw = nullptr;
  Uint32 rawSize = 0;
  if (SDL_LoadWAV_RW(file, 1, &spec, &raw, &rawSize) == nullptr) {
    return Undecodable{};
  }
  WavSamples wav(raw);
  if (rawSize == 0) {
    return Undecodable{};
  }

  SDL_AudioCVT cvt{};
  const int conversion =
      SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, target.format,
                        static_cast<Uint8>(target.channels), target.frequency);
  if (conversion < 0) {
    return Undecodable{};
  }
  if (conversion == 0) {
    if (rawSize > limits.decodedBytes) {
      return TooLarge{TooLarge::Over::Decoded, rawSize, limits.decodedBytes};
    }
    return copyOf(raw, rawSize);
  }

  // len × len_ratio is what the converted sound takes; len × len_mult is the room the
  // converter works in (the result is copied out of it into a buffer of its own size).
  const auto convertedSize = static_cast<std::uint64_t>(std::ceil(rawSize * cvt.len_ratio));
  if (convertedSize > limits.decodedBytes) {
    return TooLarge{TooLarge::Over::Decoded, convertedSize, limits.decodedBytes};
  }
  const std::uint64_t workSize = std::uint64_t{rawSize} * static_cast<std::uint64_t>(cvt.len_mult);
  if (workSize > kLargestConversion) {
    return TooLarge{TooLarge::Over::Conversion, workSize, kLargestConversion};
  }
  auto work = std::make_unique_for_overwrite<std::uint8_t[]>(workSize);
  std::memcpy(work.get(), raw, rawSize);
  wav.reset();
  cvt.buf = work.get();
  cvt.len = static_cast<int>(rawSize);
  if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt <= 0) {
    return Undecodable{};
  }
  const auto size = static_cast<std::uint64_t>(cvt.len_cvt);
  if (size > limits.decodedBytes) {
    return TooLarge{TooLarge::Over::Decoded, size, limits.decodedBytes};
  }
  return copyOf(work.get(), static_cast<std::uint32_t>(size));
}

}  // namespace quorvane::sdl
