// The sound loader: plays ask for sounds, the worker looks at each file, decodes it and starts
// the plays that waited.
#include "platform/sdl/SoundLoader.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <iostream>
#include <new>
#include <utility>
#include <variant>

#include "platform/sdl/SoundLoaderShared.h"
#include "platform/sdl/SoundSize.h"

namespace quorvane::sdl {
namespace {

// A play whose sound is ready later than this after it would no longer go with its catch.
constexpr auto kLatestStart = std::chrono::milliseconds(250);

}  // namespace

void SoundLoader::Shared::FreeChunk::operator()(Mix_Chunk* chunk) const {
  Mix_FreeChunk(chunk);
}

SoundLoader::SoundLoader(const AudioFormat& format, Start start, Decode decode)
    : shared_(std::make_shared<Shared>(format, std::move(start), std::move(decode))),
      worker_([shared = shared_] { shared->work(); }) {}

SoundLoader::~SoundLoader() {
  std::unique_lock lock(shared_->mutex);
  shared_->stopping = true;
  shared_->queue.clear();
  shared_->entries.clear();  // frees the chunks while the mixer is still open
  const bool busy = shared_->working;
  lock.unlock();
  shared_->wake.notify_one();
  if (busy) {
    worker_.detach();
  } else {
    worker_.join();
  }
}

Mix_Chunk* SoundLoader::chunkFor(const std::string& path) {
  const auto now = Clock::now();
  {
    const std::lock_guard lock(shared_->mutex);
    Shared::Entry& entry = shared_->entries[path];
    if (entry.state == Shared::Entry::State::Ready) {
      return entry.sound.chunk.get();
    }
    entry.plays.push_back(now);
    if (entry.state == Shared::Entry::State::Queued) {
      return nullptr;
    }
    entry.state = Shared::Entry::State::Queued;
    shared_->queue.push_back(path);
  }
  shared_->wake.notify_one();
  return nullptr;
}

int SoundLoader::decodeAttempts() const {
  return shared_->decodeAttempts;
}

bool SoundLoader::busy() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->working || !shared_->queue.empty();
}

void SoundLoader::Shared::work() {
  std::unique_lock lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return stopping || !queue.empty(); });
    if (stopping) {
      break;
    }
    std::string path = std::move(queue.front());
    queue.pop_front();
    const std::optional<FileStamp> failedAs = entries.at(path).failedAs;
    working = true;
    lock.unlock();
    Outcome outcome = load(path, failedAs);
    lock.lock();
    working = false;
    if (stopping) {
      return;  // the loader is gone, and SDL may be too: what was read is only dropped
    }
    settle(path, std::move(outcome), lock);
  }
  lock.unlock();
  // SDL keeps its error messages for each thread, and frees them only when told to for a
  // thread it did not start itself.
  SDL_TLSCleanup();
}

SoundLoader::Shared::Outcome SoundLoader::Shared::load(const std::string& path,
                                                       const std::optional<FileStamp>& failedAs) {
  Outcome outcome{.stamp = stampOf(path), .samples = {}, .tooLarge = {}};
  if (failedAs == outcome.stamp || !outcome.stamp.regular) {
    return outcome;  // failed as it is, or not a file
  }
  ++decodeAttempts;
  try {
    DecodedWav decoded = decode(path, format, kSoundLimits);
    if (const auto* tooLarge = std::get_if<TooLarge>(&decoded)) {
      outcome.tooLarge = *tooLarge;
    } else if (auto* samples = std::get_if<DecodedSamples>(&decoded)) {
      outcome.samples = std::move(*samples);
    }
  } catch (const std::bad_alloc&) {
    // No memory for this sound: it fails like a broken file.
  }
  return outcome;
}

void SoundLoader::Shared::settle(const std::string& path, Outcome outcome,
                                 std::unique_lock<std::mutex>& lock) {
  Entry& entry = entries.at(path);
  Loaded sound;
  if (outcome.samples) {
    sound.chunk.reset(Mix_QuickLoad_RAW(outcome.samples->bytes.get(), outcome.samples->size));
    if (sound.chunk) {
      sound.samples = std::move(outcome.samples->bytes);
    }
  }
  const auto now = Clock::now();
  int lateStarts = 0;
  bool sayTooLarge = false;
  if (sound.chunk) {
    entry.state = Entry::State::Ready;
    entry.sound = std::move(sound);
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
  // Started under the lock, so that the loader cannot free the chunk meanwhile; starting one
  // takes only the mixer's own lock.
  for (int i = 0; i < lateStarts; ++i) {
    start(*entry.sound.chunk);
  }
  if (sayTooLarge) {
    lock.unlock();
    std::cerr << tooLargeLine(path, *outcome.tooLarge) << '\n';
    lock.lock();
  }
}

}  // namespace quorvane::sdl
