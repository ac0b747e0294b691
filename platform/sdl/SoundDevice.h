// The audio device the mixer plays on: opened with its mixing channels, or found missing.
#pragma once

#include "platform/sdl/SoundFormat.h"

namespace quorvane::sdl {

class SoundDevice {
 public:
  // Opens the device. Without one, says so in one line on standard error and shuts SDL's
  // audio down again, so that nothing goes on looking for devices in the background.
  SoundDevice();
  ~SoundDevice();
  SoundDevice(const SoundDevice&) = delete;
  SoundDevice& operator=(const SoundDevice&) = delete;

  bool open() const { return open_; }
  // The format the mixer mixes in, while open.
  const AudioFormat& format() const { return format_; }

 private:
  bool open_ = false;
  AudioFormat format_;
};

}  // namespace quorvane::sdl
