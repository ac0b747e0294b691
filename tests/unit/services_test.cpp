// Cursor, pause, sound, frame copy and the display-mode switch, through the fake machine.
#include "services/Services.h"

#include <gtest/gtest.h>

#include <string>

#include "FakeMachine.h"
#include "GameFixture.h"

namespace quorvane::testing {
namespace {

// Members initialise in declaration order, so machine must come before surfaces, which takes its
// visible surface, and services, which takes both.
class ServiceCalls : public ::testing::Test {
 protected:
  FakeMachine machine;
  Surfaces surfaces{machine.visible, {}, {}};
  Services services{surfaces, machine, sharedFonts()};
};

class CursorFlags : public ServiceCalls, public ::testing::WithParamInterface<int> {};

TEST_P(CursorFlags, ZeroHidesAndAnythingElseShows) {
  // The parameter is narrowed to int16; every chosen value fits, and any nonzero one, negative
  // included, must give exactly one cursor call with 1.
  services.setCursorVisible(static_cast<std::int16_t>(GetParam()));
  EXPECT_EQ(machine.cursorCalls, std::vector<std::int32_t>{GetParam() == 0 ? 0 : 1});
}

// "Flag7", "FlagMinus32768": the value handed to the cursor call.
std::string flagName(const ::testing::TestParamInfo<int>& info) {
  // Test names allow no minus sign, so negatives spell it out; -32768 negated as an int is 32768,
  // which still fits.
  std::string name = info.param < 0 ? "FlagMinus" : "Flag";
  name += std::to_string(info.param < 0 ? -info.param : info.param);
  return name;
}

// Zero, both signs near zero, and both int16 extremes.
INSTANTIATE_TEST_SUITE_P(Services, CursorFlags, ::testing::Values(0, -1, 1, 7, -32768, 32767),
                         flagName);

TEST_F(ServiceCalls, PauseAndSoundHandTheirValuesOnUnchanged) {
  services.pause(6000);
  // The backslash in the path must reach the machine untouched; the second argument is checked
  // separately through sounds.
  services.playSound("/opt/game\\blip.wav", 1);
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"sleep 6000", "sound /opt/game\\blip.wav"}));
  EXPECT_EQ(machine.sounds.at(0).second, 1);
}

// A 1024 x 768, 24-bit, 60 Hz mode whose dmFields flags name exactly those four fields.
DisplayMode desktop() {
  DisplayMode m;
  m.dmDeviceName = "screen 0";
  m.dmFields = kDmBitsPerPel | kDmPelsWidth | kDmPelsHeight | kDmDisplayFrequency;
  m.dmBitsPerPel = 24;
  m.dmPelsWidth = 1024;
  m.dmPelsHeight = 768;
  m.dmDisplayFrequency = 60;
  return m;
}

// The mode the game should set when started from m: 800 x 600, 16 bits, 75 Hz, a record size of
// 124 and no driver-extra bytes, with every other field of m kept.
DisplayMode gameModeFrom(DisplayMode m) {
  m.dmSize = 124;
  m.dmDriverExtra = 0;
  m.dmPelsWidth = 800;
  m.dmPelsHeight = 600;
  m.dmBitsPerPel = 16;
  m.dmDisplayFrequency = 75;
  return m;
}

TEST_F(ServiceCalls, TheQueryReceivesTheRecordsSizeAndNoDriverData) {
  machine.modeInForce = desktop();
  services.setGameDisplayMode();
  ASSERT_EQ(machine.queriesReceived.size(), 1u);
  // Before the query fills the record, it must be told a size of 124 and no driver-extra bytes.
  EXPECT_EQ(machine.queriesReceived[0].dmSize, 124);
  EXPECT_EQ(machine.queriesReceived[0].dmDriverExtra, 0);
}

TEST_F(ServiceCalls, AMadeSwitchIsAppliedThenStoredAndRestoreAppliesTheSavedMode) {
  const DisplayMode start = desktop();
  machine.modeInForce = start;
  services.setGameDisplayMode();

  // The saved mode is the queried one, differing from the start only by the dmSize the query was
  // sent with.
  DisplayMode saved = start;
  saved.dmSize = 124;
  EXPECT_EQ(services.savedMode, saved);
  EXPECT_TRUE(services.modeChanged);
  // A made switch issues two changes with the same game mode: first kCdsFullscreen, then
  // kCdsUpdateRegistry.
  ASSERT_EQ(machine.changes.size(), 2u);
  // The game's mode keeps every field the query gave but the four it sets.
  EXPECT_EQ(machine.changes[0].first, gameModeFrom(start));
  EXPECT_EQ(machine.changes[0].second, kCdsFullscreen);
  EXPECT_EQ(machine.changes[1].first, gameModeFrom(start));
  EXPECT_EQ(machine.changes[1].second, kCdsUpdateRegistry);

  // Restore applies the saved mode with kCdsUpdateRegistry and leaves modeChanged and savedMode as
  // they were.
  services.restoreDisplayMode();
  ASSERT_EQ(machine.changes.size(), 3u);
  EXPECT_EQ(machine.changes[2].first, saved);
  EXPECT_EQ(machine.changes[2].second, kCdsUpdateRegistry);
  EXPECT_TRUE(services.modeChanged);
  EXPECT_EQ(services.savedMode, saved);
}

TEST_F(ServiceCalls, ARefusedSwitchIsNotTriedAgainAndRestoreDoesNothing) {
  machine.modeInForce = desktop();
  machine.changeResult = kDispChangeBadMode;
  services.setGameDisplayMode();
  EXPECT_FALSE(services.modeChanged);
  // After the refused full-screen attempt, no registry update follows.
  ASSERT_EQ(machine.changes.size(), 1u);
  EXPECT_EQ(machine.changes[0].second, kCdsFullscreen);

  services.restoreDisplayMode();
  // With modeChanged false, restore issues no change at all.
  EXPECT_EQ(machine.changes.size(), 1u);
}

TEST_F(ServiceCalls, ADisplayAlreadyInTheGamesModeIsSwitchedAndPutBackAllTheSame) {
  // Even when the display already shows the game's mode, the switch is made and restore applies
  // the start-up mode afterwards.
  const DisplayMode start = gameModeFrom(desktop());
  machine.modeInForce = start;
  services.setGameDisplayMode();
  EXPECT_TRUE(services.modeChanged);
  services.restoreDisplayMode();
  ASSERT_EQ(machine.changes.size(), 3u);
  EXPECT_EQ(machine.changes[2].first, start);
}

TEST_F(ServiceCalls, RestorePutsBackTheStartUpModeEvenAfterAnotherChange) {
  machine.modeInForce = desktop();
  services.setGameDisplayMode();
  // Restore uses the mode saved at the switch and makes no new query: the display is 1280 wide
  // when restore runs, yet 1024 is applied.
  DisplayMode other = desktop();
  other.dmPelsWidth = 1280;
  machine.modeInForce = other;
  services.restoreDisplayMode();
  EXPECT_EQ(machine.changes.back().first.dmPelsWidth, 1024u);
}

class Frames : public GameTest {};

TEST_F(Frames, FlipCopiesTheWholeBackBufferAndNothingElse) {
  Surface& buffer = game.surfaces.backBuffer;
  buffer.setPixel(0, 0, 0xABCDEF);
  buffer.setPixel(799, 599, 0x123456);
  game.services().flipFrame();
  const Surface& visible = game.surfaces.visible;
  // The visible surface is one pixel wider and taller than the 800 x 600 back buffer, and its
  // extra column and row must stay 0.
  ASSERT_EQ(visible.width(), 801);
  ASSERT_EQ(visible.height(), 601);
  for (int y = 0; y < 601; ++y) {
    for (int x = 0; x < 801; ++x) {
      const Pixel expected = (x < 800 && y < 600) ? buffer.pixel(x, y) : 0u;
      ASSERT_EQ(visible.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(machine.framesShown, 1);
  EXPECT_EQ(machine.lastFrame, visible.image());

  // A second flip leaves the back buffer as it was, so flipping copies and does not clear.
  const auto before = buffer.image();
  game.services().flipFrame();
  EXPECT_EQ(buffer.image(), before);
  EXPECT_EQ(machine.lastFrame, visible.image());
  EXPECT_EQ(machine.framesShown, 2);
}

TEST_F(Frames, NothingDrawnReachesTheScreenBeforeTheFlip) {
  game.services().flipFrame();
  const auto shown = machine.lastFrame;
  // Drawing goes only into the back buffer; the visible surface and the count of shown frames stay
  // as they were until the next flip.
  game.services().drawSprite(100, 100, 16, 16, sprite::kGoodBlock);
  EXPECT_EQ(game.surfaces.visible.image(), shown);
  EXPECT_EQ(machine.framesShown, 1);
}

TEST_F(Frames, ClearAfterDrawingGivesTheBackgroundBack) {
  Services& m = game.services();
  m.drawSprite(300, 478, 32, 32, sprite::kPlayer);
  m.setFontName("Arial");
  m.setFontSize(27);
  m.setForeColor(0xFFFFFF);
  m.printText("Quorvane", 300, 30);
  // picture() is what clearing restores, so after drawing, image() must differ from it, and after
  // clearBuffer() it must match again.
  ASSERT_NE(backBuffer().image(), backBuffer().picture());
  m.clearBuffer();
  EXPECT_EQ(backBuffer().image(), backBuffer().picture());
}

TEST_F(Frames, ThePlayerChangesOnlyItsOwnNonBlackPixels) {
  const Surface& player = game.surfaces.sprites[sprite::kPlayer];
  // The call asks for 32 x 32, yet only the sprite's 18 x 29 area changes, and within it only
  // non-black pixels; everything else around it keeps the background.
  game.services().drawSprite(100, 478, 32, 32, sprite::kPlayer);
  for (int y = 470; y < 520; ++y) {
    for (int x = 90; x < 140; ++x) {
      const int i = x - 100, j = y - 478;
      const bool ink = i >= 0 && i < 18 && j >= 0 && j < 29 && player.pixel(i, j) != 0;
      ASSERT_EQ(backBuffer().pixel(x, y), ink ? player.pixel(i, j) : background(x, y))
          << x << "," << y;
    }
  }
}

class BlockSprites : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(BlockSprites, ABlockReplacesExactlyItsTwelveByTwelveSquare) {
  const auto sprite = static_cast<std::int16_t>(GetParam());
  const Surface& picture = game.surfaces.sprites.at(static_cast<std::size_t>(sprite));
  // The requested 16 x 16 still paints only the 12 x 12 sprite; a margin of surrounding pixels is
  // checked as well.
  game.services().drawSprite(200, 300, 16, 16, sprite);
  for (int y = 296; y < 320; ++y) {
    for (int x = 196; x < 220; ++x) {
      const bool inSquare = x >= 200 && x < 212 && y >= 300 && y < 312;
      ASSERT_EQ(backBuffer().pixel(x, y),
                inSquare ? picture.pixel(x - 200, y - 300) : background(x, y))
          << x << "," << y;
    }
  }
}

// The block each sprite shows.
std::string spriteName(const ::testing::TestParamInfo<int>& info) {
  switch (info.param) {
    case sprite::kBadBlock:
      return "BadBlock";
    case sprite::kGoodBlock:
      return "GoodBlock";
    case sprite::kExtraBlock:
      return "ExtraBlock";
  }
  // Any other index is named by its number.
  std::string other = "Sprite";
  other += std::to_string(info.param);
  return other;
}

INSTANTIATE_TEST_SUITE_P(Services, BlockSprites,
                         ::testing::Values(sprite::kBadBlock, sprite::kGoodBlock,
                                           sprite::kExtraBlock),
                         spriteName);

TEST_F(Frames, ThroughThePlayersBlackPixelsWhatWasDrawnBeforeStaysVisible) {
  Services& m = game.services();
  m.drawSprite(100, 480, 16, 16, sprite::kGoodBlock);  // a good block behind the player's left edge
  const auto withBlock = backBuffer().image();
  m.drawSprite(100, 478, 32, 32, sprite::kPlayer);
  const Surface& player = game.surfaces.sprites[sprite::kPlayer];
  for (int y = 480; y < 492; ++y) {
    for (int x = 100; x < 112; ++x) {
      // Wherever the player's pixel is black, the block pixel drawn before must remain; withBlock
      // holds rows of 800 pixels one after another.
      if (player.pixel(x - 100, y - 478) == 0) {
        ASSERT_EQ(backBuffer().pixel(x, y), withBlock[static_cast<std::size_t>(y) * 800 + x]);
      }
    }
  }
}

}  // namespace
}  // namespace quorvane::testing
