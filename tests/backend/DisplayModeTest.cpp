// Display modes through the real machine: what it reports, which modes it applies or refuses.
// SdlDisplay24 runs on a 1024x768 24-bit screen, SdlDisplay16 on an 800x600 16-bit screen.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BackendSupport.h"

namespace quorvane::sdl {
namespace {

using testing::commandOutput;
using testing::makeMachine;

// The dmFields mask a query is expected to report: these four flags set and no others.
constexpr std::uint32_t kAllFields =
    kDmBitsPerPel | kDmPelsWidth | kDmPelsHeight | kDmDisplayFrequency;

// The X server's own account of its screen.
struct XScreen {
  // Zero stays when xdpyinfo prints no dimensions line, which the ASSERT_GT on width then turns
  // into a failure.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int depth = 0;
};

// The number that follows the label in the text, 0 when there is none.
unsigned long numberAfter(const std::string& text, const std::string& label) {
  // Reads the digits right after the first match of the label, stoul skipping spaces before them;
  // when the label is found but no digits follow, stoul throws std::invalid_argument instead of
  // giving 0.
  const std::size_t at = text.find(label);
  return at == std::string::npos ? 0 : std::stoul(text.substr(at + label.size()));
}

XScreen xScreen() {
  const std::string info = commandOutput("xdpyinfo");
  XScreen screen;
  // xdpyinfo prints a line such as "dimensions:    1024x768 pixels"; skipping the 11 characters of
  // the label, the stream reads 1024, then the 'x' into times, then 768.
  const std::size_t dimensions = info.find("dimensions:");
  if (dimensions != std::string::npos) {
    std::istringstream in(info.substr(dimensions + 11));
    char times = 0;
    in >> screen.width >> times >> screen.height;
  }
  screen.depth = static_cast<int>(numberAfter(info, "depth of root window:"));
  return screen;
}

// The record as the game fills it before its queries.
DisplayMode queried(SdlMachine& machine) {
  DisplayMode mode;
  // Module1DisplayDepth16 checks that the game's saved record carries this same 124.
  mode.dmSize = 124;
  mode.dmDriverExtra = 0;
  machine.queryDisplayMode(mode);
  return mode;
}

DisplayMode gameMode(const DisplayMode& saved) {
  // Starts from the saved record so every other field, device name included, stays as queried and
  // only size, depth and rate differ.
  DisplayMode game = saved;
  game.dmPelsWidth = 800;
  game.dmPelsHeight = 600;
  game.dmBitsPerPel = 16;
  game.dmDisplayFrequency = 75;
  return game;
}

bool windowSharesDesktop(SdlMachine& machine) {
  // Compared against the whole flag value because it shares a bit with plain full screen, so a
  // window in exclusive full screen fails this check.
  return (SDL_GetWindowFlags(machine.window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

TEST(SdlDisplay24, QueryReportsTheScreenInForce) {
  auto machine = makeMachine();
  const XScreen screen = xScreen();
  ASSERT_GT(screen.width, 0u);
  DisplayMode mode;
  // Odd values in these two header fields show that the query leaves them as the caller set them.
  mode.dmSize = 77;
  mode.dmDriverExtra = 5;
  machine->queryDisplayMode(mode);
  EXPECT_EQ(mode.dmPelsWidth, screen.width);
  EXPECT_EQ(mode.dmPelsHeight, screen.height);
  // A 24-bit-deep X screen stores its pixels in 24 or 32 bits.
  EXPECT_TRUE(mode.dmBitsPerPel == 24 || mode.dmBitsPerPel == 32) << mode.dmBitsPerPel;
  EXPECT_EQ(mode.dmFields, kAllFields);
  EXPECT_FALSE(mode.dmDeviceName.empty());
  EXPECT_EQ(mode.dmSize, 77);
  EXPECT_EQ(mode.dmDriverExtra, 5);
}

// One mode the 24-bit screen does not offer and the flags it is asked for with; name becomes the
// test's name.
struct RefusedMode {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  std::int16_t bits;  // 0: the screen's own depth
  std::uint32_t flags;
};

class SdlDisplay24Refused : public ::testing::TestWithParam<RefusedMode> {};

TEST_P(SdlDisplay24Refused, ModeNotListedIsRefusedAndNothingChanges) {
  const RefusedMode& refused = GetParam();
  auto machine = makeMachine();
  const DisplayMode before = queried(*machine);
  DisplayMode wanted = before;
  wanted.dmPelsWidth = refused.width;
  wanted.dmPelsHeight = refused.height;
  // Zero keeps the depth the query returned, so only the size differs from the screen's mode.
  if (refused.bits != 0) {
    wanted.dmBitsPerPel = refused.bits;
  }
  EXPECT_EQ(machine->changeDisplayMode(wanted, refused.flags), kDispChangeBadMode);
  // Events are taken before the checks, so a window change the refused call might have queued
  // would show up in them.
  machine->takeEvents();
  EXPECT_FALSE(machine->appliedMode().has_value());
  EXPECT_EQ(queried(*machine), before);
  EXPECT_TRUE(windowSharesDesktop(*machine));
}

// The cases try both flags, so neither full screen nor kept may apply a mode the screen lacks.
INSTANTIATE_TEST_SUITE_P(
    Modes, SdlDisplay24Refused,
    ::testing::Values(RefusedMode{"Vga8Fullscreen", 640, 480, 8, kCdsFullscreen},
                      RefusedMode{"Vga8Kept", 640, 480, 8, kCdsUpdateRegistry},
                      RefusedMode{"Game16Fullscreen", 800, 600, 16, kCdsFullscreen},
                      RefusedMode{"Game16Kept", 800, 600, 16, kCdsUpdateRegistry},
                      RefusedMode{"ScreenSizeAt16", 1024, 768, 16, kCdsFullscreen},
                      RefusedMode{"ScreenSizeAt8", 1024, 768, 8, kCdsUpdateRegistry},
                      RefusedMode{"LargerAtScreenDepth", 1280, 1024, 0, kCdsFullscreen}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlDisplay24, GameModeRefusedThroughTheStartUpSequence) {
  auto machine = makeMachine();
  const DisplayMode saved = queried(*machine);
  // The start-up asks for 800x600 at 16 bits, which the 1024x768 24-bit screen does not offer.
  EXPECT_EQ(machine->changeDisplayMode(gameMode(saved), kCdsFullscreen), kDispChangeBadMode);
  EXPECT_FALSE(machine->appliedMode().has_value());
  EXPECT_EQ(queried(*machine), saved);
}

TEST(SdlDisplay24, ScreensOwnModeIsAppliedEitherWay) {
  auto machine = makeMachine();
  const DisplayMode own = queried(*machine);
  ASSERT_EQ(own.dmDisplayFrequency, 0u) << "Xvfb reports no refresh rate";

  // Full screen with the screen's own mode makes the window exclusive, and appliedMode holds the
  // record as it was asked for.
  ASSERT_EQ(machine->changeDisplayMode(own, kCdsFullscreen), kDispChangeSuccessful);
  EXPECT_TRUE(machine->fullscreenExclusive());
  EXPECT_EQ(machine->appliedMode(), own);
  machine->takeEvents();
  EXPECT_EQ(queried(*machine), own);

  // Kept: the desktop's own mode puts the window back on the desktop.
  ASSERT_EQ(machine->changeDisplayMode(own, kCdsUpdateRegistry), kDispChangeSuccessful);
  EXPECT_FALSE(machine->fullscreenExclusive());
  EXPECT_TRUE(windowSharesDesktop(*machine));
  EXPECT_EQ(queried(*machine), own);
}

TEST(SdlDisplay24, DisplayWithoutRefreshRateMatchesOnSizeAndDepth) {
  auto machine = makeMachine();
  DisplayMode wanted = queried(*machine);
  ASSERT_EQ(wanted.dmDisplayFrequency, 0u) << "Xvfb reports no refresh rate";
  // 75 Hz differs from the 0 reported, yet the mode is accepted on size and depth, and appliedMode
  // keeps the 75 as asked rather than the 0 in force.
  wanted.dmDisplayFrequency = 75;
  EXPECT_EQ(machine->changeDisplayMode(wanted, kCdsFullscreen), kDispChangeSuccessful);
  EXPECT_EQ(machine->appliedMode(), wanted);
}

TEST(SdlDisplay16, GameModeSwitchAndRestoreThroughTheGamesSequence) {
  auto machine = makeMachine();
  const XScreen screen = xScreen();
  ASSERT_EQ(screen.depth, 16) << "runs on an 800x600 16-bit screen";

  // Start-up: save, then ask for the game's mode full screen, then keep it.
  const DisplayMode saved = queried(*machine);
  const DisplayMode game = gameMode(saved);
  // The game asks twice for the same mode, first full screen and then kept; the second call must
  // leave the applied mode unchanged.
  ASSERT_EQ(machine->changeDisplayMode(game, kCdsFullscreen), kDispChangeSuccessful);
  EXPECT_TRUE(machine->fullscreenExclusive());
  EXPECT_EQ(machine->appliedMode(), game);
  ASSERT_EQ(machine->changeDisplayMode(game, kCdsUpdateRegistry), kDispChangeSuccessful);
  EXPECT_EQ(machine->appliedMode(), game);
  machine->takeEvents();

  const DisplayMode inForce = queried(*machine);
  EXPECT_EQ(inForce.dmPelsWidth, 800u);
  EXPECT_EQ(inForce.dmPelsHeight, 600u);
  EXPECT_EQ(inForce.dmBitsPerPel, 16);

  // The end: the saved record goes back.
  ASSERT_EQ(machine->changeDisplayMode(saved, kCdsUpdateRegistry), kDispChangeSuccessful);
  EXPECT_EQ(machine->appliedMode(), saved);
  EXPECT_FALSE(machine->fullscreenExclusive());
  EXPECT_TRUE(windowSharesDesktop(*machine));
  EXPECT_EQ(queried(*machine), saved);
}

TEST(SdlDisplay16, ModeNotListedIsRefused) {
  auto machine = makeMachine();
  DisplayMode wanted = queried(*machine);
  wanted.dmPelsWidth = 640;
  wanted.dmPelsHeight = 480;
  wanted.dmBitsPerPel = 8;
  // 8 bits at 640x480 is refused on the 16-bit screen as on the 24-bit one.
  EXPECT_EQ(machine->changeDisplayMode(wanted, kCdsFullscreen), kDispChangeBadMode);
  EXPECT_FALSE(machine->appliedMode().has_value());
}

}  // namespace
}  // namespace quorvane::sdl
