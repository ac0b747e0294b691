// The sample format sounds are mixed in, as SDL names it.
#pragma once

#include <cstdint>

namespace quorvane::sdl {

struct AudioFormat {
  int frequency = 0;         // frames a second
  std::uint16_t format = 0;  // an SDL_AudioFormat
  int channels = 0;
};

}  // namespace quorvane::sdl
