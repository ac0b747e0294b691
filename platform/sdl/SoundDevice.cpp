// Opening and closing the audio device through SDL2_mixer, with the sound libraries kept quiet.
#include "platform/sdl/SoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <string>

#include "platform/sdl/QuietStandardError.h"

namespace quorvane::sdl {
namespace {

constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kMixingChannels = 16;  // sounds that can play side by side

}  // namespace

SoundDevice::SoundDevice() {
  bool started = false;
  std::string reason;
  {
    const QuietStandardError quiet;
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!started) {
      reason = SDL_GetError();
    } else if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kChunkFrames) != 0) {
      reason = Mix_GetError();
    } else {
      open_ = true;
    }
  }
  if (!open_) {
    std::cerr << "quorvane: no audio device, the game plays silently: " << reason << '\n';
    if (started) {
      // Left running, SDL's audio would go on probing for devices on a thread of its own.
      const QuietStandardError quiet;
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return;
  }
  Mix_AllocateChannels(kMixingChannels);
  Uint16 format = 0;
  Mix_QuerySpec(&format_.frequency, &format, &format_.channels);
  format_.format = format;
}

SoundDevice::~SoundDevice() {
  if (!open_) {
    return;
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace quorvane::sdl
