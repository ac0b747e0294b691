// The game's display-mode services on the real machine: Module1 switching to the game's mode
// and back. Module1DisplayDepth16 runs on an 800x600 16-bit screen, Module1DisplayDepth24 on a
// 1024x768 24-bit one.
#include <gtest/gtest.h>

#include "BackendSupport.h"
#include "platform/Fonts.h"
#include "services/Module1.h"

namespace quorvane::sdl {
namespace {

struct GameServices {
  // The machine is declared first, so it is built before the surfaces and Module1 that refer to it
  // and destroyed after them.
  std::unique_ptr<SdlMachine> machine = testing::makeMachine();
  Fonts fonts;
  FormSurfaces surfaces{machine->visibleSurface(), {}, {}};
  Module1 module1{surfaces, *machine, fonts};

  DisplayMode inForce() {
    DisplayMode mode;
    machine->queryDisplayMode(mode);
    return mode;
  }
};

TEST(Module1DisplayDepth16, GameModeIsSwitchedToAndRestored) {
  GameServices game;
  game.module1.setGameDisplayMode();
  // -1 after the switch succeeded; the refused case below leaves 0.
  EXPECT_EQ(game.module1.modeChanged, -1);
  // savedMode is the record queried before switching, filled as the game fills it.
  EXPECT_EQ(game.module1.savedMode.dmSize, 124);
  const DisplayMode shown = game.inForce();
  EXPECT_EQ(shown.dmPelsWidth, 800u);
  EXPECT_EQ(shown.dmPelsHeight, 600u);
  EXPECT_EQ(shown.dmBitsPerPel, 16);
  ASSERT_TRUE(game.machine->appliedMode().has_value());
  EXPECT_EQ(game.machine->appliedMode()->dmPelsWidth, 800u);
  EXPECT_EQ(game.machine->appliedMode()->dmBitsPerPel, 16);

  game.module1.restoreDisplayMode();
  // Restoring applies the saved record itself, which takes the window out of exclusive full
  // screen.
  EXPECT_EQ(game.machine->appliedMode(), game.module1.savedMode);
  EXPECT_FALSE(game.machine->fullscreenExclusive());
}

TEST(Module1DisplayDepth24, GameModeIsRefusedAndNothingIsApplied) {
  GameServices game;
  const DisplayMode before = game.inForce();
  game.module1.setGameDisplayMode();
  // On the 24-bit screen the switch is refused, and restoring afterwards applies nothing either.
  EXPECT_EQ(game.module1.modeChanged, 0);
  EXPECT_FALSE(game.machine->appliedMode().has_value());
  EXPECT_EQ(game.inForce(), before);

  game.module1.restoreDisplayMode();
  EXPECT_FALSE(game.machine->appliedMode().has_value());
  EXPECT_EQ(game.inForce(), before);
}

}  // namespace
}  // namespace quorvane::sdl
