// A whole game on the fake machine: the real window, services, pictures and fonts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "FakeMachine.h"
#include "game/Game.h"
#include "platform/Fonts.h"
#include "platform/Pictures.h"

namespace quorvane::testing {

// One font library for the whole test program; opening fonts is the slow part.
inline Fonts& sharedFonts() {
  static Fonts fonts;
  return fonts;
}

class GameTest : public ::testing::Test {
 protected:
  FakeMachine machine;
  Game game{machine, sharedFonts(), loadSurfaces(machine.visible)};

  const Surface& backBuffer() const { return game.surfaces.backBuffer; }
  Pixel background(int x, int y) const {
    return backBuffer().picture()[static_cast<std::size_t>(y) * 800 + static_cast<std::size_t>(x)];
  }
  // Runs one tick; true when the program ended in it.
  bool tick() {
    try {
      game.onTimerTick();
    } catch (const ProgramEnded&) {
      return true;
    }
    return false;
  }
  // Start-up, then the window's first tick is next.
  void load() { game.onFormLoad(); }
  // Puts the game on the playing screen with the field placed, as Enter on the title does.
  void startPlaying() {
    load();
    machine.pressed.insert(vk::kReturn);
    tick();
    ASSERT_EQ(game.state, screen::kPlaying);
  }
};

}  // namespace quorvane::testing
