// Starts Quorvane: fonts, window and pictures, the game's start-up, then the tick loop until
// the end.
#include <exception>
#include <iostream>

#include "game/Game.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/TickLoop.h"
#include "platform/sdl/Host.h"
#include "platform/sdl/SdlMachine.h"

int main() {
  using namespace quorvane;
  sdl::openStandardStreams();
  try {
    Fonts fonts;
    sdl::SdlMachine machine(loadPicture(Picture::Icon));
    Game game(machine, fonts, loadSurfaces(machine.visibleSurface()));
    try {
      game.onFormLoad();
    } catch (const ProgramEnded&) {
      return 0;
    }
    TickLoop(machine).run([&game] { game.onTimerTick(); });
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "quorvane: " << error.what() << '\n';
    return 1;
  }
}
