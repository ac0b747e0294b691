// Start-up and the four screens, read back from the back buffer's pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"

namespace quorvane::testing {
namespace {

constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kYellow = 0xFFFF00;  // as a pixel 0x00RRGGBB

// A text a screen must print: the string, its cell's top-left corner, its size in points and its
// colour.
struct Text {
  std::string text;
  int x, y, points;
  Pixel color;
};
struct Icon {
  int x, y, sprite;
};
// One case of the Screens suite: the state value that selects the screen, and what it must draw;
// name becomes the case's name.
struct Screen {
  std::string name;
  std::int16_t state;
  std::vector<Text> texts;
  std::vector<Icon> icons;
};

// The box a text may paint: its cell at (x, y), a generous width for its letters.
struct Box {
  int left, top, right, bottom;  // right and bottom exclusive
  bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
Box boxOf(const Text& t) {
  const double em = t.points * 96.0 / 72.0;
  return {t.x, t.y, t.x + static_cast<int>(em * 0.75 * static_cast<double>(t.text.size())) + 2,
          t.y + static_cast<int>(em * 1.4) + 1};
}

// The playing screen is not listed here; its drawing is checked by its own test below.
std::vector<Screen> screens() {
  const std::string title = "Quorvane";
  return {
      {"Title",
       screen::kTitle,
       {{title, 300, 30, 27, kWhite},
        {"Made by Dovralin", 320, 150, 12, kYellow},
        {"<Entter> New Game", 320, 180, 12, kYellow},
        {"<Space>  Help", 320, 210, 12, kYellow},
        {"<Esc>    Quit", 320, 240, 12, kYellow}},
       {}},
      {"Help",
       screen::kHelp,
       {{title, 300, 30, 27, kWhite},
        {"Try to catch good blocks:", 320, 150, 12, kYellow},
        {"and let the bad go off screen:", 320, 180, 12, kYellow},
        {"and try catch extra blocks too: ", 320, 210, 12, kYellow},
        {"Press <A> to quit to main menu", 320, 250, 12, kYellow}},
       {{550, 150, sprite::kGoodBlock},
        {550, 180, sprite::kBadBlock},
        {550, 210, sprite::kExtraBlock}}},
      {"GameOver",
       screen::kGameOver,
       {{title, 300, 30, 27, kWhite},
        {"Game over", 320, 150, 12, kYellow},
        {"Score : 0", 320, 180, 12, kYellow}},
       {}},
  };
}

class Screens : public GameTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(Screens, DrawTheirTextsAndIconsOverTheBackground) {
  const Screen& s = GetParam();
  // The state is forced straight after loading, and one tick draws that screen and flips it once.
  load();
  game.state = s.state;
  tick();
  const Surface& shown = game.surfaces.visible;  // what the flip put on the visible surface
  ASSERT_EQ(machine.framesShown, 1);

  std::vector<Box> drawn;
  for (const Text& t : s.texts) {
    const Box box = boxOf(t);
    drawn.push_back(box);
    // left and top start at the box's far edges so that the first pixel differing from the
    // background lowers them; only pixels in exactly t.color count towards full, while pixels of
    // other shades still move left and top.
    int full = 0, left = box.right, top = box.bottom;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (shown.pixel(x, y) == background(x, y)) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        if (shown.pixel(x, y) == t.color) ++full;
      }
    }
    // More than ten pixels in the text's own colour show that this text was printed inside its
    // box.
    EXPECT_GT(full, 10) << t.text;
    // The cell's top-left corner stands at (x, y): the ink starts just right of and below it.
    EXPECT_LE(left, t.x + 4) << t.text;
    // The ink must begin within 35 percent of an em below the cell's top: for 12 points that is 16
    // * 35 / 100 = 5 pixels, for 27 points 36 * 35 / 100 = 12.
    EXPECT_LE(top, t.y + t.points * 96 / 72 * 35 / 100) << t.text;
  }
  for (const Icon& icon : s.icons) {
    // at() throws on a sprite index outside the loaded sprites instead of reading past them.
    const Surface& picture = game.surfaces.sprites.at(static_cast<std::size_t>(icon.sprite));
    for (int j = 0; j < picture.height(); ++j)
      for (int i = 0; i < picture.width(); ++i)
        ASSERT_EQ(shown.pixel(icon.x + i, icon.y + j), picture.pixel(i, j)) << s.name;
    drawn.push_back({icon.x, icon.y, icon.x + picture.width(), icon.y + picture.height()});
  }
  // Everywhere else the background shows, pixel for pixel.
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      bool covered = false;
      for (const Box& b : drawn) covered = covered || b.contains(x, y);
      if (!covered) {
        ASSERT_EQ(shown.pixel(x, y), background(x, y)) << s.name << " " << x << "," << y;
      }
    }
  }
}

// Each case is named after Screen::name, such as Title or GameOver.
INSTANTIATE_TEST_SUITE_P(Game, Screens, ::testing::ValuesIn(screens()),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameTest, StartUpSetsTheGameVariablesSwitchesTheDisplayAndHidesTheCursor) {
  // The desktop reported by the query is 1024 wide, unlike the game's own width.
  machine.modeInForce.dmPelsWidth = 1024;
  load();
  EXPECT_EQ(game.state, screen::kTitle);
  EXPECT_EQ(game.playerX, 50);
  EXPECT_EQ(game.playerY, 478);
  EXPECT_EQ(game.lives, 3);
  EXPECT_EQ(game.points, 0);
  // blockCount holds the last block index used, not a count of blocks.
  EXPECT_EQ(game.blockCount, 45);
  // A made switch sends its two change calls in this order, and only then is the cursor hidden; no
  // frame is shown during start-up.
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"query", "change 4", "change 1", "cursor 0"}));
  EXPECT_TRUE(game.services().modeChanged);
  EXPECT_EQ(machine.framesShown, 0);
}

TEST_F(GameTest, StartUpCompletesWhenTheDisplayRefusesTheGamesMode) {
  machine.changeResult = kDispChangeBadMode;
  load();
  EXPECT_FALSE(game.services().modeChanged);
  // With the first change refused, the second change call is left out, yet start-up still hides
  // the cursor and the next tick still shows a frame.
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"query", "change 4", "cursor 0"}));
  EXPECT_FALSE(tick());
  EXPECT_EQ(machine.framesShown, 1);
}

TEST_F(GameTest, TheGameOverTickShowsItsFrameThenPausesThenReturnsToTheTitle) {
  load();
  game.state = screen::kGameOver;
  game.points = 35;
  game.lives = 0;
  std::int16_t stateDuringPause = 0;
  // The sleep callback records the state during the pause, which proves the return to the title
  // comes only after the sleep.
  machine.onSleep = [&](std::int32_t) { stateDuringPause = game.state; };
  machine.calls.clear();
  tick();
  // The frame is shown before the six-second sleep, and nothing else reaches the machine on this
  // tick.
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"frame", "sleep 6000"}));
  EXPECT_EQ(stateDuringPause, screen::kGameOver);
  EXPECT_EQ(game.state, screen::kTitle);
  // The game-over tick reads no keys.
  EXPECT_TRUE(machine.keyQueries.empty());
  // A new game starts fresh.
  EXPECT_EQ(game.lives, 3);
  EXPECT_EQ(game.points, 0);
  EXPECT_EQ(game.playerX, 50);
}

TEST_F(GameTest, AStateOutsideTheFourScreensChangesNothing) {
  load();
  tick();
  // Zero, a value above the screen constants, a negative one and the int16 maximum all lie outside
  // the four screens.
  for (std::int16_t state : {0, 5, -1, 32767}) {
    game.state = state;
    const auto buffer = backBuffer().image();
    const auto shown = game.surfaces.visible.image();
    const auto calls = machine.calls.size();
    // Escape and Return are held down to show that even these keys change nothing here.
    machine.down = {vk::kEscape, vk::kReturn};
    EXPECT_FALSE(tick());
    EXPECT_EQ(game.state, state);
    EXPECT_EQ(backBuffer().image(), buffer);
    EXPECT_EQ(game.surfaces.visible.image(), shown);
    EXPECT_EQ(machine.calls.size(), calls);
  }
}

TEST_F(GameTest, ThePlayingScreenShowsThePlayerBlocksAndCounts) {
  startPlaying();
  // Every block becomes the same good block at (400, 100) with speed 1; the check below expects it
  // at row 101, one speed step lower, on the shown frame.
  for (auto& b : game.blocks) b = {400, 100, 1, true, false};  // all at one spot, out of the way
  game.points = 12345;
  game.lives = -2;
  tick();
  const Surface& shown = game.surfaces.visible;
  const Surface& player = game.surfaces.sprites[sprite::kPlayer];
  for (int j = 0; j < 29; ++j)
    for (int i = 0; i < 18; ++i)
      if (player.pixel(i, j) != 0) {
        ASSERT_EQ(shown.pixel(50 + i, 478 + j), player.pixel(i, j));
      }
  const Surface& good = game.surfaces.sprites[sprite::kGoodBlock];
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 12; ++i) ASSERT_EQ(shown.pixel(400 + i, 101 + j), good.pixel(i, j));
  // A five-digit score and a negative count widen their texts to the right.
  const auto inkRight = [&](int top, int bottom) {
    int right = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 10; x < 200; ++x)
        if (shown.pixel(x, y) == kWhite) right = std::max(right, x);
    return right;
  };
  // Rows 10 to 24 hold the points text and rows 30 to 47 the lives text; the rightmost white pixel
  // in columns 10 to 199 marks where each text ends.
  const int pointsRight = inkRight(10, 25);
  const int livesRight = inkRight(30, 48);
  game.points = 0;
  game.lives = 3;
  tick();
  // 12345 has four more digits than 0, so it must end more than 20 pixels further right; the minus
  // sign of -2 must add more than 4 pixels over 3.
  EXPECT_GT(pointsRight, inkRight(10, 25) + 20);
  EXPECT_GT(livesRight, inkRight(30, 48) + 4);
}

}  // namespace
}  // namespace quorvane::testing
