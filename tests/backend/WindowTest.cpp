// The game window on the X server: its place and look, the cursor, and frames shown 1:1.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BackendSupport.h"

namespace quorvane::sdl {
namespace {

using testing::commandOutput;
using testing::makeMachine;

SDL_DisplayMode desktopMode() {
  // The mode starts zeroed, so any field SDL leaves unset reads as 0.
  SDL_DisplayMode mode{};
  SDL_GetDesktopDisplayMode(0, &mode);
  return mode;
}

// Checks the window twice: through SDL's own title and flags, then through xwininfo, which reports
// where the X server actually put it.
TEST(SdlWindow, CoversTheScreenBorderlessWithTheCaptionForm1) {
  auto machine = makeMachine();
  SDL_Window* window = machine->window();
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Form1");
  const Uint32 flags = SDL_GetWindowFlags(window);
  // SDL_WINDOW_FULLSCREEN_DESKTOP holds the plain fullscreen bit as well, so the mask is compared
  // with the whole value; a plain truth test would also pass for exclusive fullscreen.
  EXPECT_EQ(flags & SDL_WINDOW_FULLSCREEN_DESKTOP, Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP});
  EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
  EXPECT_TRUE(flags & SDL_WINDOW_SKIP_TASKBAR);

  // As the X server sees it.
  const std::string info = commandOutput("xwininfo -name Form1");
  const SDL_DisplayMode desktop = desktopMode();
  // The trailing newline ends the match at the number, so 0 cannot also match a value that merely
  // starts with 0.
  EXPECT_NE(info.find("Absolute upper-left X:  0\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Absolute upper-left Y:  0\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Width: " + std::to_string(desktop.w) + "\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Height: " + std::to_string(desktop.h) + "\n"), std::string::npos) << info;
}

TEST(SdlWindow, CarriesTheIconPicture) {
  // The argument is the icon's colour; every icon pixel is later compared with it.
  auto machine = makeMachine(0x00FF8000);
  machine->takeEvents();
  // _NET_WM_ICON holds width, height, then ARGB pixels.
  const std::string icon =
      commandOutput("xprop -name Form1 -notype -f _NET_WM_ICON 32c '=$0+\\n' _NET_WM_ICON");
  // The format '=$0+\n' makes xprop print all the values, comma separated, after an equals sign,
  // so parsing starts just past it.
  std::istringstream numbers(icon.substr(icon.find('=') + 1));
  std::vector<unsigned long> values;
  std::string token;
  while (std::getline(numbers, token, ',')) {
    values.push_back(std::stoul(token));
  }
  // Two size words plus 32 × 32 pixels: 1026 values.
  ASSERT_EQ(values.size(), 2u + 32u * 32u) << icon;
  EXPECT_EQ(values[0], 32u);
  EXPECT_EQ(values[1], 32u);
  for (std::size_t i = 2; i < values.size(); ++i) {
    // Only the low 24 bits are compared; the top byte is the alpha of the ARGB word.
    ASSERT_EQ(values[i] & 0xFFFFFFu, 0xFF8000u) << "pixel " << i - 2;
  }
}

TEST(SdlWindow, CursorHiddenAndShownAgain) {
  auto machine = makeMachine();
  // Checked through SDL's own query rather than any state the machine keeps.
  machine->showCursor(0);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  machine->showCursor(1);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST(SdlWindow, FrameStandsAtTopLeftOneToOneWithBlackAround) {
  auto machine = makeMachine();
  const SDL_DisplayMode desktop = desktopMode();
  // Strictly larger than the 801 × 601 frame, so at least one column right of it and one row below
  // it must show black.
  ASSERT_GT(desktop.w, 801) << "needs a screen larger than the frame";
  ASSERT_GT(desktop.h, 601);

  // First a white frame, so that the black around the next one is shown, not left over.
  testing::showFrame(*machine, Surface(801, 601, std::vector<Pixel>(801 * 601, 0x00FFFFFF)));
  Surface frame(801, 601);
  for (int y = 0; y < frame.height(); ++y) {
    for (int x = 0; x < frame.width(); ++x) {
      // Red follows the column and green the row, each wrapping at 256, with blue fixed at 0x40,
      // so a shifted, flipped or scaled frame puts wrong values almost everywhere.
      frame.setPixel(x, y, static_cast<Pixel>(((x & 0xFF) << 16) | ((y & 0xFF) << 8) | 0x40));
    }
  }
  testing::showFrame(*machine, frame);
  const testing::ScreenGrab screen = testing::grabScreen(desktop.w, desktop.h);
  ASSERT_EQ(screen.pixels.size(), static_cast<std::size_t>(desktop.w * desktop.h));
  int wrong = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const Pixel expected = x < 801 && y < 601 ? frame.pixel(x, y) : 0;
      // Every wrong pixel is counted, but only the first five are reported.
      if (screen.at(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << screen.at(x, y)
                      << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace quorvane::sdl
