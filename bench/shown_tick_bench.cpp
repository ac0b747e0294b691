// What a tick costs with the real backend showing its frame: SDL's dummy video driver stands in
// for the display, so everything up to handing the frame to the display server is measured.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>

#include "game/Form1.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/sdl/SdlMachine.h"

namespace quorvane {
namespace {

// A loaded game on the real SDL machine, with no screen and no sound device behind it.
struct ShownGame {
  std::unique_ptr<sdl::SdlMachine> machine;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<Form1> form;

  ShownGame() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fonts = std::make_unique<Fonts>();
    machine = std::make_unique<sdl::SdlMachine>(loadPicture(Picture::Icon));
    form = std::make_unique<Form1>(*machine, *fonts, loadFormSurfaces(machine->visibleSurface()));
    form->onFormLoad();
  }
  ~ShownGame() {
    form.reset();  // the form's surfaces include the machine's visible surface
    machine.reset();
  }
};

void TitleTickShown(benchmark::State& state) {
  ShownGame g;
  for (auto _ : state) {
    g.form->onTimerTick();
  }
  state.SetLabel(g.machine->presentation() == sdl::Presenter::Path::Framebuffer
                     ? "frame copied into the window's framebuffer"
                     : "frame converted on its way to the window");
}
BENCHMARK(TitleTickShown);

void PlayingTickShown(benchmark::State& state) {
  ShownGame g;
  g.form->state = 1;
  for (auto _ : state) {
    g.form->onTimerTick();
    if (g.form->state != 1) {  // keep playing: a game over would pause
      g.form->state = 1;
      g.form->lives = 3;
    }
  }
}
BENCHMARK(PlayingTickShown);

}  // namespace
}  // namespace quorvane
