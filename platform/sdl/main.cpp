// Starts Quorvane: finds the fonts and pictures, opens the machine with the game's window, runs
// the game's start-up and then the tick loop until the end.
#include <exception>
#include <iostream>

#include "game/Game.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/TickLoop.h"
#include "platform/sdl/Host.h"
#include "platform/sdl/SdlMachine.h"

namespace {

using namespace quorvane;

// Runs the game until Esc or a request to end (status 0), or until an error, which is said
// once the window is off the screen and the desktop's display mode is back (status 1).
int play(sdl::SdlMachine& machine, Game& game) {
  try {
    game.onFormLoad();
    TickLoop(machine).run([&game] { game.onTimerTick(); });
  } catch (const ProgramEnded&) {
  } catch (const std::exception& error) {
    machine.end(1);
    std::cerr << "quorvane: " << error.what() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int main() {
  sdl::openStandardStreams();
  try {
    // All the game will draw with is found before anything reaches the screen.
    Fonts fonts;
    for (const TextFont& font : kTextFonts) {
      fonts.open(font.name, font.points);
    }
    const Surface icon = loadPicture(Picture::Icon);
    Surface background = loadPicture(Picture::Background);
    Sprites sprites = loadSprites();

    sdl::SdlMachine machine(icon);
    Game game(machine, fonts,
              Surfaces{machine.visibleSurface(), std::move(background), std::move(sprites)});
    return play(machine, game);
  } catch (const std::exception& error) {
    std::cerr << "quorvane: " << error.what() << '\n';
    return 1;
  }
}
