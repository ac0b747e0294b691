// The line that says a sound is too large to play, and what it is over.
#include "platform/sdl/SoundSize.h"

#include "platform/sdl/SoundFileName.h"

namespace quorvane::sdl {
namespace {

// Whole MB, rounded up: a sound 1 byte over 64 MB is said to take 65.
std::string megabytes(std::uint64_t bytes) {
  return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

std::string whatIsOver(const TooLarge& tooLarge) {
  const std::string takes = megabytes(tooLarge.bytes);
  const std::string limit = megabytes(tooLarge.limit);
  switch (tooLarge.over) {
    case TooLarge::Over::File:
      return "the file is " + takes + ", the limit for a file is " + limit;
    case TooLarge::Over::Decoded:
      return "decoded it would take " + takes + ", the limit is " + limit;
    case TooLarge::Over::Conversion:
      return "converting it would take " + takes + ", the limit for a conversion is " + limit;
  }
  return takes;
}

}  // namespace

std::string tooLargeLine(const std::string& path, const TooLarge& tooLarge) {
  return "quorvane: sound " + oneLine(path) + " is too large to play (" + whatIsOver(tooLarge) +
         ")";
}

}  // namespace quorvane::sdl
