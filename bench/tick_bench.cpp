// What a tick and the frame operations cost, each beside a plain copy of one 800 x 600 frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "FakeMachine.h"
#include "game/Form1.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"

namespace quorvane {
namespace {

Fonts& fonts() {
  static Fonts f;
  return f;
}

// A loaded game on the fake machine, whose pause returns at once.
struct Game {
  testing::FakeMachine machine;
  Form1 form{machine, fonts(), loadFormSurfaces(machine.visible)};
  Game() {
    machine.keepFrames = false;  // a real screen costs what the backend costs, not a copy here
    form.onFormLoad();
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
  Game g;
  for (auto _ : state) {
    g.form.onTimerTick();
    g.forget();
  }
}
BENCHMARK(TitleTick);

void GameOverTick(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.form.state = 3;
    g.form.onTimerTick();
    g.forget();
  }
}
BENCHMARK(GameOverTick);

void PlayingTick(benchmark::State& state) {
  Game g;
  g.form.state = 1;
  for (auto _ : state) {
    g.form.onTimerTick();
    if (g.form.state != 1) {  // keep playing: a game over would pause
      g.form.state = 1;
      g.form.lives = 3;
    }
    g.forget();
  }
}
BENCHMARK(PlayingTick);

void ClearBuffer(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.form.module1().clearBuffer();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(ClearBuffer);

void FlipFrame(benchmark::State& state) {
  Game g;
  for (auto _ : state) {
    g.form.module1().flipFrame();
    g.forget();
  }
}
BENCHMARK(FlipFrame);

}  // namespace
}  // namespace quorvane

BENCHMARK_MAIN();
