// The game's display-mode services on the real machine: Services switching to the game's mode
// and back. ServicesDisplayDepth16 runs on an 800x600 16-bit screen, ServicesDisplayDepth24 on a
// 1024x768 24-bit one.
#include <gtest/gtest.h>

#include "BackendSupport.h"
#include "platform/Fonts.h"
#include "services/Services.h"

namespace quorvane::sdl {
namespace {

// Members are built in declaration order, and each initializer uses the one before it: the
// machine, then Surfaces over its visible surface, then Services over both and the fonts, so
// reordering them would read members not yet made.
struct GameServices {
  std::unique_ptr<SdlMachine> machine = testing::makeMachine();
  Fonts fonts;
  Surfaces surfaces{machine->visibleSurface(), {}, {}};
  Services services{surfaces, *machine, fonts};

  // Reports the mode the machine currently says is in force, which the tests compare against what
  // Services saved and what the machine applied.
  DisplayMode inForce() {
    DisplayMode mode;
    machine->queryDisplayMode(mode);
    return mode;
  }
};

TEST(ServicesDisplayDepth16, GameModeIsSwitchedToAndRestored) {
  GameServices game;
  game.services.setGameDisplayMode();
  EXPECT_TRUE(game.services.modeChanged);
  EXPECT_EQ(game.services.savedMode.dmSize, 124);
  const DisplayMode shown = game.inForce();
  EXPECT_EQ(shown.dmPelsWidth, 800u);
  EXPECT_EQ(shown.dmPelsHeight, 600u);
  EXPECT_EQ(shown.dmBitsPerPel, 16);
  ASSERT_TRUE(game.machine->appliedMode().has_value());
  EXPECT_EQ(game.machine->appliedMode()->dmPelsWidth, 800u);
  EXPECT_EQ(game.machine->appliedMode()->dmBitsPerPel, 16);

  game.services.restoreDisplayMode();
  // Restoring applies the mode Services saved before the switch, and the machine then leaves
  // fullscreen exclusive.
  EXPECT_EQ(game.machine->appliedMode(), game.services.savedMode);
  EXPECT_FALSE(game.machine->fullscreenExclusive());
}

TEST(ServicesDisplayDepth24, GameModeIsRefusedAndNothingIsApplied) {
  GameServices game;
  const DisplayMode before = game.inForce();
  game.services.setGameDisplayMode();
  EXPECT_FALSE(game.services.modeChanged);
  EXPECT_FALSE(game.machine->appliedMode().has_value());
  EXPECT_EQ(game.inForce(), before);

  // After a refused switch, restoring must apply nothing either, so appliedMode stays empty and
  // the mode is unchanged.
  game.services.restoreDisplayMode();
  EXPECT_FALSE(game.machine->appliedMode().has_value());
  EXPECT_EQ(game.inForce(), before);
}

}  // namespace
}  // namespace quorvane::sdl
