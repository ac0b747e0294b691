// Background sounds: names to paths, loaded sounds started at once, the rest to the loader.
#include "platform/sdl/SoundPlayer.h"

#include <SDL_mixer.h>

#include <utility>

#include "platform/sdl/SoundFileName.h"
#include "platform/sdl/SoundLoader.h"

namespace quorvane::sdl {
namespace {

// Mix_PlayChannel locks the audio device itself, so any thread can start a sound.
void startOnFreeChannel(Mix_Chunk& chunk) {
  Mix_PlayChannel(-1, &chunk, 0);
}

}  // namespace

SoundPlayer::SoundPlayer(std::string programFolder) : programFolder_(std::move(programFolder)) {
  if (device_.open()) {
    loader_ = std::make_unique<SoundLoader>(device_.format(), startOnFreeChannel);
  }
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::play(const std::string& file) {
  if (!loader_) {
    return;
  }
  if (Mix_Chunk* chunk = loader_->chunkFor(soundFilePath(programFolder_, file))) {
    startOnFreeChannel(*chunk);
  }
}

int SoundPlayer::decodeAttempts() const {
  return loader_ ? loader_->decodeAttempts() : 0;
}

bool SoundPlayer::loading() const {
  return loader_ && loader_->busy();
}

}  // namespace quorvane::sdl
