// Sound files loaded into mixer chunks on a worker thread, so that playing never waits for one.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/sdl/WavDecoder.h"

struct Mix_Chunk;

namespace quorvane::sdl {

class SoundLoader {
 public:
  using Clock = std::chrono::steady_clock;
  // Starts a loaded sound on a free mixing channel.
  using Start = std::function<void(Mix_Chunk&)>;
  // Reads a file and decodes it into the format, within the limits.
  using Decode = std::function<DecodedWav(const std::string& path, const AudioFormat& format,
                                          const SoundLimits& limits)>;

  // Sounds are converted into `format`. `start` is called on the worker thread for the plays
  // that waited for their sound.
  SoundLoader(const AudioFormat& format, Start start, Decode decode = decodeWav);
  // Frees every sound at once, without waiting for a file being read or decoded: a read from a
  // network mount that stopped answering may never end. The worker then finishes on its own,
  // drops what it read and calls nothing of the mixer's.
  ~SoundLoader();
  SoundLoader(const SoundLoader&) = delete;
  SoundLoader& operator=(const SoundLoader&) = delete;

  // The sound, when it is loaded. Otherwise returns null at once and the play waits for the
  // worker: a file seen for the first time is loaded, one that failed is loaded again only
  // if it has changed since, and the play is heard if its sound is ready in time.
  Mix_Chunk* chunkFor(const std::string& path);

  // How many times a file has been read and decoded.
  int decodeAttempts() const;
  // Whether a file is waiting for the worker or being loaded.
  bool busy() const;

 private:
  struct Shared;  // what the worker works on; it keeps it for as long as it runs
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace quorvane::sdl
