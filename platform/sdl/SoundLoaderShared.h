// What the sound loader's worker works on: the sound files by path and the queue of paths.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SoundFileStamp.h"
#include "platform/sdl/SoundLoader.h"

namespace quorvane::sdl {

struct SoundLoader::Shared {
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
    std::optional<DecodedSamples> samples;
    std::optional<TooLarge> tooLarge;
  };

  Shared(const AudioFormat& format, Start start, Decode decode)
      : format(format), start(std::move(start)), decode(std::move(decode)) {}

  void work();
  Outcome load(const std::string& path, const std::optional<FileStamp>& failedAs);
  void settle(const std::string& path, Outcome outcome, std::unique_lock<std::mutex>& lock);

  const AudioFormat format;
  const Start start;
  const Decode decode;
  std::atomic<int> decodeAttempts = 0;
  std::mutex mutex;
  std::condition_variable wake;
  std::unordered_map<std::string, Entry> entries;  // by path
  std::deque<std::string> queue;                   // paths for the worker, in order
  bool working = false;
  bool stopping = false;  // the loader is gone: the worker only finishes
};

}  // namespace quorvane::sdl
