// SDL's video subsystem for as long as the backend lives; SDL_Quit puts back any display mode.
#pragma once

#include <stdexcept>
#include <string>

namespace quorvane::sdl {

// There is no display to show the game on.
class DisplayUnavailable : public std::runtime_error {
 public:
  explicit DisplayUnavailable(const std::string& reason)
      : std::runtime_error("cannot open the display: " + reason) {}
};

// The display is there, but nothing SDL offers on it can show the game's frames.
class DisplayUnusable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SdlVideo {
 public:
  // Starts SDL's video; throws DisplayUnavailable when it cannot.
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace quorvane::sdl
