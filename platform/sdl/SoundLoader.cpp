// The sound loader's worker: looks at each file, decodes it, starts the plays that waited.
#include "platform/sdl/SoundLoader.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <signal.h>

#include <iostream>
#include <new>
#include <utility>
#include <variant>

namespace quorvane::sdl {
namespace {

// A play whose sound is ready later than this after it would no longer go with its catch.
constexpr auto kLatestStart = std::chrono::milliseconds(250);

}  // namespace

void SoundLoader::FreeChunk::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

SoundLoader::SoundLoader(const AudioFormat& format, Start start)
    : format_(format),
      start_(std::move(start)),
      worker_([this](std::stop_token stop) { work(std::move(stop)); }) {}

SoundLoader::~SoundLoader() {
  worker_.request_stop();
  worker_.join();
}

Mix_Chunk* SoundLoader::chunkFor(const std::string& path) {
  const auto now = Clock::now();
  {
    const std::lock_guard lock(mutex_);
    Entry& entry = entries_[path];
    if (entry.state == Entry::State::Ready) {
      return entry.sound.chunk.get();
    }
    entry.plays.push_back(now);
    if (entry.state == Entry::State::Queued) {
      return nullptr;
    }
    entry.state = Entry::State::Queued;
    queue_.push_back(path);
  }
  wake_.notify_one();
  return nullptr;
}

bool SoundLoader::busy() const {
  const std::lock_guard lock(mutex_);
  return working_ || !queue_.empty();
}

void SoundLoader::work(std::stop_token stop) {
  // Requests to end the program are for the game's thread, which waits for them.
  sigset_t quit;
  sigemptyset(&quit);
  sigaddset(&quit, SIGINT);
  sigaddset(&quit, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &quit, nullptr);
  {
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return !queue_.empty(); }) && !stop.stop_requested()) {
      std::string path = std::move(queue_.front());
      queue_.pop_front();
      const std::optional<FileStamp> failedAs = entries_.at(path).failedAs;
      working_ = true;
      lock.unlock();
      Outcome outcome = load(path, failedAs);
      lock.lock();
      settle(path, std::move(outcome), lock);
      working_ = false;
    }
  }
  // SDL keeps its error messages for each thread, and frees them only when told to for a
  // thread it did not start itself.
  SDL_TLSCleanup();
}

SoundLoader::Outcome SoundLoader::load(const std::string& path,
                                       const std::optional<FileStamp>& failedAs) {
  Outcome outcome{.stamp = stampOf(path), .sound = {}, .tooLarge = {}};
  if (failedAs == outcome.stamp || !outcome.stamp.regular) {
    return outcome;  // failed as it is, or not a file
  }
  ++decodeAttempts_;
  try {
    DecodedWav decoded = decodeWav(path, format_, kSoundLimits);
    if (const auto* tooLarge = std::get_if<TooLarge>(&decoded)) {
      outcome.tooLarge = *tooLarge;
    } else if (auto* samples = std::get_if<DecodedSamples>(&decoded)) {
      outcome.sound.chunk.reset(Mix_QuickLoad_RAW(samples->bytes.get(), samples->size));
      if (outcome.sound.chunk) {
        outcome.sound.samples = std::move(samples->bytes);
      }
    }
  } catch (const std::bad_alloc&) {
    // No memory for this sound: it fails like a broken file.
  }
  return outcome;
}

void SoundLoader::settle(const std::string& path, Outcome outcome,
                         std::unique_lock<std::mutex>& lock) {
  Entry& entry = entries_.at(path);
  const auto now = Clock::now();
  int lateStarts = 0;
  bool sayTooLarge = false;
  if (outcome.sound.chunk) {
    entry.state = Entry::State::Ready;
    entry.sound = std::move(outcome.sound);
    entry.failedAs.reset();
    for (const auto played : entry.plays) {
      lateStarts += now - played <= kLatestStart ? 1 : 0;
    }
  } else {
    entry.state = Entry::State::Failed;
    entry.failedAs = outcome.stamp;
    sayTooLarge = outcome.tooLarge.has_value() && !entry.saidTooLarge;
    entry.saidTooLarge = entry.saidTooLarge || sayTooLarge;
  }
  entry.plays.clear();
  Mix_Chunk* chunk = entry.sound.chunk.get();
  lock.unlock();
  for (int i = 0; i < lateStarts; ++i) {
    start_(*chunk);
  }
  if (sayTooLarge) {
    std::cerr << tooLargeLine(path, *outcome.tooLarge) << '\n';
  }
  lock.lock();
}

}  // namespace quorvane::sdl
