// Background sounds: loaded on first play, mixed on free channels, freed when the game ends.
#include "platform/sdl/SoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace quorvane::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kMixingChannels = 16;  // sounds that can play side by side

// Keeps standard error quiet while it lives: the sound libraries under SDL print lines of
// their own when they find no device, and the player should see just ours.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(dup(STDERR_FILENO)) {
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

int openAudio() {
  const QuietStandardError quiet;
  return Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames);
}

}  // namespace

SoundPlayer::SoundPlayer() {
  if (openAudio() != 0) {
    std::cerr << "quorvane: no audio device, the game plays silently: " << Mix_GetError() << '\n';
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kMixingChannels);
}

SoundPlayer::~SoundPlayer() {
  if (!open_) {
    return;
  }
  Mix_HaltChannel(-1);
  for (auto& [path, chunk] : chunks_) {
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
}

void SoundPlayer::play(const std::string& file) {
  if (!open_) {
    return;
  }
  std::string path = file;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (Mix_Chunk* chunk = chunkFor(path)) {
    Mix_PlayChannel(-1, chunk, 0);
  }
}

Mix_Chunk* SoundPlayer::chunkFor(const std::string& path) {
  if (const auto found = chunks_.find(path); found != chunks_.end()) {
    return found->second;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) {
    return nullptr;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk != nullptr) {
    chunks_.emplace(path, chunk);
  }
  return chunk;
}

}  // namespace quorvane::sdl
