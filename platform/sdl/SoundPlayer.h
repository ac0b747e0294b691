// Sound files played in the background through SDL2_mixer, each loaded once at its first play.
#pragma once

#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace quorvane::sdl {

class SoundPlayer {
 public:
  // Opens the audio device; without one the game stays silent, and says so once.
  SoundPlayer();
  ~SoundPlayer();
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  // Starts the file playing once and returns at once; '\' in the name separates folders.
  // A file that is missing or cannot be decoded plays nothing.
  void play(const std::string& file);

  bool hasAudio() const { return open_; }

 private:
  Mix_Chunk* chunkFor(const std::string& path);

  bool open_ = false;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by path; failures are not kept
};

}  // namespace quorvane::sdl
