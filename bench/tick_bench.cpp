// What a tick and the frame operations cost, each beside a plain copy of one 800 x 600 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "FakeMachine.h"
#include "game/Game.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"

namespace quorvane {
namespace {

Fonts& fonts() {
  static Fonts f;
  return f;
}

// A loaded game on the fake machine, whose pause returns at once.
struct FakeGame {
  testing::FakeMachine machine;
  Game game{machine, fonts(), loadSurfaces(machine.visible)};
  FakeGame() {
    machine.keepFrames = false;  // a real screen costs what the backend costs, not a copy here
    game.onFormLoad();
  }
  void forget() {
    machine.calls.clear();
    machine.keyQueries.clear();
    machine.sounds.clear();
  }
};

void FrameCopy(benchmark::State& state) {
  std::vector<Pixel> from(800 * 600, 0x0000C0), to(800 * 600);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(Pixel));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FrameCopy);

void TitleTick(benchmark::State& state) {
  FakeGame g;
  for (auto _ : state) {
    g.game.onTimerTick();
    g.forget();
  }
}
BENCHMARK(TitleTick);

void GameOverTick(benchmark::State& state) {
  FakeGame g;
  for (auto _ : state) {
    g.game.state = screen::kGameOver;
    g.game.onTimerTick();
    g.forget();
  }
}
BENCHMARK(GameOverTick);

void PlayingTick(benchmark::State& state) {
  FakeGame g;
  g.game.state = screen::kPlaying;
  for (auto _ : state) {
    g.game.onTimerTick();
    if (g.game.state != screen::kPlaying) {  // keep playing: a game over would pause
      g.game.state = screen::kPlaying;
      g.game.lives = 3;
    }
    g.forget();
  }
}
BENCHMARK(PlayingTick);

void ClearBuffer(benchmark::State& state) {
  FakeGame g;
  for (auto _ : state) {
    g.game.services().clearBuffer();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ClearBuffer);

void FlipFrame(benchmark::State& state) {
  FakeGame g;
  for (auto _ : state) {
    g.game.services().flipFrame();
    g.forget();
  }
}
BENCHMARK(FlipFrame);

}  // namespace
}  // namespace quorvane

BENCHMARK_MAIN();
