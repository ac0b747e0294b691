// Sound files loaded into mixer chunks on a worker thread, so that playing never waits for one.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SoundFileStamp.h"
#include "platform/sdl/WavDecoder.h"

struct Mix_Chunk;

namespace quorvane::sdl {

class SoundLoader {
 public:
  using Clock = std::chrono::steady_clock;
  // Starts a loaded sound on a free mixing channel.
  using Start = std::function<void(Mix_Chunk&)>;

  // Sounds are converted into `format`. `start` is called on the worker thread for the plays
  // that waited for their sound.
  SoundLoader(const AudioFormat& format, Start start);
  // Waits for the file being decoded, if any, and frees every sound.
  ~SoundLoader();
  SoundLoader(const SoundLoader&) = delete;
  SoundLoader& operator=(const SoundLoader&) = delete;

  // The sound, when it is loaded. Otherwise returns null at once and the play waits for the
  // worker: a file seen for the first time is loaded, one that failed is loaded again only
  // if it has changed since, and the play is heard if its sound is ready in time.
  Mix_Chunk* chunkFor(const std::string& path);

  // How many times a file has been read and decoded.
  int decodeAttempts() const { return decodeAttempts_; }
  // Whether a file is waiting for the worker or being loaded.
  bool busy() const;

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
  };
  struct Loaded {
    std::unique_ptr<std::uint8_t[]> samples;      // the chunk plays from these
    std::unique_ptr<Mix_Chunk, FreeChunk> chunk;  // freed before its samples
  };
  // One sound file: its sound once loaded, or how it looked when it failed.
  struct Entry {
    enum class State { Unseen, Queued, Ready, Failed };
    State state = State::Unseen;
    Loaded sound;
    std::optional<FileStamp> failedAs;     // the file as it was when it failed
    std::vector<Clock::time_point> plays;  // waiting for the sound
    bool saidTooLarge = false;
  };
  // What the worker found out about a file.
  struct Outcome {
    FileStamp stamp;
    Loaded sound;
    std::optional<TooLarge> tooLarge;  // what it is over
  };

  void work(std::stop_token stop);
  Outcome load(const std::string& path, const std::optional<FileStamp>& failedAs);
  void settle(const std::string& path, Outcome outcome, std::unique_lock<std::mutex>& lock);

  const AudioFormat format_;
  const Start start_;
  std::atomic<int> decodeAttempts_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::unordered_map<std::string, Entry> entries_;  // by path
  std::deque<std::string> queue_;                   // paths for the worker, in order
  bool working_ = false;
  std::jthread worker_;  // last: starts once everything it uses is there
};

}  // namespace quorvane::sdl
