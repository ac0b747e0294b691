// What a tick costs with the real backend showing its frame: SDL's dummy video driver stands in
// for the display, so everything up to handing the frame to the display server is measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "game/Game.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/sdl/SdlMachine.h"

namespace quorvane {
namespace {

// A loaded game on the real SDL machine, with no screen and no sound device behind it.
struct ShownGame {
  std::unique_ptr<sdl::SdlMachine> machine;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<Game> game;

  ShownGame() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fonts = std::make_unique<Fonts>();
    machine = std::make_unique<sdl::SdlMachine>(loadPicture(Picture::Icon));
    game = std::make_unique<Game>(*machine, *fonts, loadSurfaces(machine->visibleSurface()));
    game->onFormLoad();
  }
  ~ShownGame() {
    game.reset();  // the game's surfaces include the machine's visible surface
    machine.reset();
  }
};

void TitleTickShown(benchmark::State& state) {
  ShownGame g;
  for (auto _ : state) {
    g.game->onTimerTick();
  }
  state.SetLabel(g.machine->presentation() == sdl::Presenter::Path::Framebuffer
                     ? "frame copied into the window's framebuffer"
                     : "frame converted on its way to the window");
}
BENCHMARK(TitleTickShown);

void PlayingTickShown(benchmark::State& state) {
  ShownGame g;
  g.game->state = screen::kPlaying;
  for (auto _ : state) {
    g.game->onTimerTick();
    if (g.game->state != screen::kPlaying) {  // keep playing: a game over would pause
      g.game->state = screen::kPlaying;
      g.game->lives = 3;
    }
  }
}
BENCHMARK(PlayingTickShown);

}  // namespace
}  // namespace quorvane
