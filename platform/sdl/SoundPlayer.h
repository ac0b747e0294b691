// Sound files played in the background through SDL2_mixer, each loaded off the game's thread.
#pragma once

#include <memory>
#include <string>

#include "platform/sdl/SoundDevice.h"

namespace quorvane::sdl {

class SoundLoader;

class SoundPlayer {
 public:
  // Opens the audio device; without one the game stays silent, and says so once. Sound names
  // are looked for with the program's folder taken as it is.
  explicit SoundPlayer(std::string programFolder);
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Starts the file playing once and returns at once; '\' after the program's folder
  // separates folders. A file that is missing or cannot be decoded plays nothing, and one
  // that is still loading plays as soon as it is ready, if that is soon after the play.
  void play(const std::string& file);

  bool hasAudio() const { return device_.open(); }

  // How many times a file has been read and decoded, and whether one is being loaded now.
  int decodeAttempts() const;
  bool loading() const;

 private:
  std::string programFolder_;
  SoundDevice device_;
  std::unique_ptr<SoundLoader> loader_;  // none without a device
};

}  // namespace quorvane::sdl
