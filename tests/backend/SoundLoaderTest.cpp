// The sound loader when a file's read never returns, as on a network mount that stopped
// answering: plays go on at once, and the loader's end does not wait for the read.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "BackendSupport.h"
#include "platform/sdl/SoundLoader.h"

namespace quorvane::sdl {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A decoder whose read holds until the test lets it go.
struct StuckRead {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  bool returned = false;

  SoundLoader::Decode decoder(const std::shared_ptr<StuckRead>& self) {
    return [self](const std::string&, const AudioFormat&, const SoundLimits&) -> DecodedWav {
      std::unique_lock lock(self->mutex);
      self->entered = true;
      self->changed.notify_all();
      self->changed.wait(lock, [&] { return self->released; });
      self->returned = true;
      self->changed.notify_all();
      // A sound that would play, had the loader still been there.
      constexpr std::uint32_t kBytes = 4096;
      return DecodedSamples{std::make_unique<std::uint8_t[]>(kBytes), kBytes};
    };
  }
  bool await(bool StuckRead::*flag) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return this->*flag; });
  }
};

TEST(SdlSoundLoader, AReadThatNeverReturnsHoldsUpNeitherPlaysNorTheEnd) {
  const testing::TempFolder folder;
  const std::string path = (folder.path() / "blip.wav").string();
  testing::writeToneWav(path, 0.1, 440.0, 8000);
  auto read = std::make_shared<StuckRead>();
  auto loader = std::make_unique<SoundLoader>(
      AudioFormat{44100, AUDIO_S16SYS, 2},
      [](Mix_Chunk&) { ADD_FAILURE() << "a sound started after the loader was gone"; },
      read->decoder(read));

  const auto played = Clock::now();
  EXPECT_EQ(loader->chunkFor(path), nullptr);
  ASSERT_TRUE(read->await(&StuckRead::entered));
  EXPECT_EQ(loader->chunkFor(path), nullptr);
  EXPECT_LT(Clock::now() - played, 1s);
  EXPECT_TRUE(loader->busy());

  const auto ending = Clock::now();
  loader.reset();
  EXPECT_LT(Clock::now() - ending, 100ms) << "the end waited for the read";

  // When the read comes back at last, the worker drops what it read and touches nothing that
  // is gone (AddressSanitizer would say so).
  {
    const std::lock_guard lock(read->mutex);
    read->released = true;
  }
  read->changed.notify_all();
  ASSERT_TRUE(read->await(&StuckRead::returned));
  std::this_thread::sleep_for(100ms);
}

}  // namespace
}  // namespace quorvane::sdl
