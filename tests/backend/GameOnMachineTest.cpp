// The real game on the real machine: frames keep their pace while catches play large sounds,
// and a request to end the program during the game-over pause ends it at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <random>
#include <thread>
#include <vector>

#include "BackendSupport.h"
#include "game/Game.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/TickLoop.h"

namespace quorvane::sdl {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = SdlMachine::Clock;

// The SDL machine, with the program's folder elsewhere and the time of every frame shown.
class StampedMachine final : public Machine {
 public:
  StampedMachine(SdlMachine& real, std::string folder) : real_(real), folder_(std::move(folder)) {}

  std::vector<Clock::time_point> frames;

  std::int16_t getAsyncKeyState(std::int32_t key) override { return real_.getAsyncKeyState(key); }
  void showCursor(std::int32_t show) override { real_.showCursor(show); }
  void sleep(std::int32_t milliseconds) override { real_.sleep(milliseconds); }
  void playSound(const std::string& file, std::int32_t flags) override {
    real_.playSound(file, flags);
  }
  void queryDisplayMode(DisplayMode& mode) override { real_.queryDisplayMode(mode); }
  std::int32_t changeDisplayMode(const DisplayMode& mode, std::uint32_t flags) override {
    return real_.changeDisplayMode(mode, flags);
  }
  float secondsSinceMidnight() override { return real_.secondsSinceMidnight(); }
  std::string programFolder() override { return folder_; }
  [[noreturn]] void endProgram() override { real_.endProgram(); }
  Surface& visibleSurface() override { return real_.visibleSurface(); }
  void showFrame() override {
    real_.showFrame();
    frames.push_back(Clock::now());
  }

 private:
  SdlMachine& real_;
  std::string folder_;
};

struct GameOnMachine : ::testing::Test {
  testing::TempFolder folder;
  std::unique_ptr<SdlMachine> sdl = testing::makeMachine();
  StampedMachine machine{*sdl, folder.path().string()};
  Fonts fonts;
  Game game{machine, fonts, loadSurfaces(machine.visibleSurface())};
};

TEST_F(GameOnMachine, FramesKeepTheirPaceWhileCatchesPlayLargeSounds) {
  // Five minutes of 8-bit mono sound at 8 kHz: small on disk, over 50 MB once converted for
  // the mixer, and slow to convert.
  testing::writeWav(folder.path() / "blip.wav", {8000, 1, 8}, 300.0, 1.0, 440.0, 0.5);
  std::vector<unsigned char> broken(16 << 20);
  std::mt19937 bytes(11);
  for (auto& b : broken) b = static_cast<unsigned char>(bytes() & 0x7F);
  testing::writeBytes(folder.path() / "fart.wav", broken);
  testing::writeToneWav(folder.path() / "jokedrum.wav", 0.1, 440.0, 8000);

  game.onFormLoad();
  game.state = screen::kPlaying;
  for (Block& b : game.blocks) b = {700, 0, 0, false, false};  // still, and far from the man
  constexpr int kQuietTicks = 10;
  constexpr int kTicks = 210;
  int ticks = 0;
  TickLoop(*sdl).run([&] {
    if (ticks >= kQuietTicks) {
      // Then a good, a bad and an extra block on the man at every tick.
      game.blocks[0] = {game.playerX, game.playerY, 0, true, false};
      game.blocks[1] = {game.playerX, game.playerY, 0, false, false};
      game.blocks[2] = {game.playerX, game.playerY, 0, false, true};
      game.lives = 100;
    }
    game.onTimerTick();
    if (++ticks == kTicks) sdl->endProgram();
  });

  ASSERT_EQ(machine.frames.size(), static_cast<std::size_t>(kTicks));
  // The gaps from the last frame before the first catch on.
  std::vector<double> gaps;
  for (std::size_t i = kQuietTicks; i < machine.frames.size(); ++i) {
    gaps.push_back(
        std::chrono::duration<double, std::milli>(machine.frames[i] - machine.frames[i - 1])
            .count());
  }
  std::sort(gaps.begin(), gaps.end());
  const double longest = gaps.back();
  const double p90 = gaps[gaps.size() * 9 / 10];
  EXPECT_LT(longest, 100.0) << "no tick waits for a sound to load";
  EXPECT_LT(p90, 20.0) << "no catch reads its sound file again";
}

TEST_F(GameOnMachine, ASignalDuringTheGameOverPauseEndsTheGameAtOnce) {
  game.onFormLoad();
  game.state = screen::kGameOver;
  Clock::time_point signalled;
  std::thread signaller([&signalled] {
    std::this_thread::sleep_for(300ms);
    signalled = Clock::now();
    kill(getpid(), SIGTERM);
  });
  TickLoop(*sdl).run([&] { game.onTimerTick(); });
  const Clock::time_point ended = Clock::now();
  signaller.join();
  EXPECT_EQ(machine.frames.size(), 1u) << "the game-over frame, then nothing";
  EXPECT_EQ(game.state, screen::kGameOver) << "the pause never ran to its end";
  EXPECT_LT(ended - signalled, 100ms);
}

}  // namespace
}  // namespace quorvane::sdl
