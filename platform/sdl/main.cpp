// Starts Quorvane: fonts, pictures and window, the form's Load event, then Timer1 until the end.
#include <exception>
#include <iostream>
#include <utility>

#include "game/Form1.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"
#include "platform/sdl/SdlMachine.h"
#include "platform/sdl/Timer1.h"

int main() {
  using namespace quorvane;
  try {
    Fonts fonts;
    FormSurfaces surfaces = loadFormSurfaces();
    sdl::SdlMachine machine(loadPicture(Picture::Icon));
    Form1 form(machine, fonts, std::move(surfaces));
    try {
      form.onFormLoad();
    } catch (const ProgramEnded&) {
      return 0;
    }
    sdl::Timer1(machine).run([&form] { form.onTimerTick(); });
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "quorvane: " << error.what() << '\n';
    return 1;
  }
}
