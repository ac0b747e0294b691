// Start-up and the four screens, read back from the back buffer's pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"

namespace quorvane::testing {
namespace {

constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kYellow = 0xFFFF00;  // as a pixel 0x00RRGGBB

struct Text {
  std::string text;
  int x, y, points;
  Pixel color;
};
struct Icon {
  int x, y, sprite;
};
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

std::vector<Screen> screens() {
  const std::string title = "Quorvane";
  return {
      {"Title",
       2,
       {{title, 300, 30, 27, kWhite},
        {"Made by Dovralin", 320, 150, 12, kYellow},
        {"<Entter> New Game", 320, 180, 12, kYellow},
        {"<Space>  Help", 320, 210, 12, kYellow},
        {"<Esc>    Quit", 320, 240, 12, kYellow}},
       {}},
      {"Help",
       4,
       {{title, 300, 30, 27, kWhite},
        {"Try to catch good blocks:", 320, 150, 12, kYellow},
        {"and let the bad go off screen:", 320, 180, 12, kYellow},
        {"and try catch extra blocks too: ", 320, 210, 12, kYellow},
        {"Press <A> to quit to main menu", 320, 250, 12, kYellow}},
       {{550, 150, 4}, {550, 180, 2}, {550, 210, 6}}},
      {"GameOver",
       3,
       {{title, 300, 30, 27, kWhite},
        {"Game over", 320, 150, 12, kYellow},
        {"Score : 0", 320, 180, 12, kYellow}},
       {}},
  };
}

class Screens : public GameTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(Screens, DrawTheirTextsAndIconsOverTheBackground) {
  const Screen& s = GetParam();
  load();
  form.state = s.state;
  tick();
  const Surface& shown = form.surfaces.pKuva;  // what the flip put on the visible surface
  ASSERT_EQ(machine.framesShown, 1);

  std::vector<Box> drawn;
  for (const Text& t : s.texts) {
    const Box box = boxOf(t);
    drawn.push_back(box);
    int full = 0, left = box.right, top = box.bottom;
    for (int y = box.top; y < box.bottom; ++y) {
      for (int x = box.left; x < box.right; ++x) {
        if (shown.pixel(x, y) == background(x, y)) continue;
        left = std::min(left, x);
        top = std::min(top, y);
        if (shown.pixel(x, y) == t.color) ++full;
      }
    }
    EXPECT_GT(full, 10) << t.text;
    // The cell's top-left corner stands at (x, y): the ink starts just right of and below it.
    EXPECT_LE(left, t.x + 4) << t.text;
    EXPECT_LE(top, t.y + t.points * 96 / 72 * 35 / 100) << t.text;
  }
  for (const Icon& icon : s.icons) {
    const Surface& picture = form.surfaces.kuva.at(static_cast<std::size_t>(icon.sprite));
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

INSTANTIATE_TEST_SUITE_P(Form1, Screens, ::testing::ValuesIn(screens()),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameTest, StartUpSetsTheGameVariablesSwitchesTheDisplayAndHidesTheCursor) {
  machine.modeInForce.dmPelsWidth = 1024;
  load();
  EXPECT_EQ(form.state, 2);
  EXPECT_EQ(form.playerX, 50);
  EXPECT_EQ(form.playerY, 478);
  EXPECT_EQ(form.lives, 3);
  EXPECT_EQ(form.points, 0);
  EXPECT_EQ(form.blockCount, 45);
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"query", "change 4", "change 1", "cursor 0"}));
  EXPECT_EQ(form.module1().modeChanged, -1);
  EXPECT_EQ(machine.framesShown, 0);
}

TEST_F(GameTest, StartUpCompletesWhenTheDisplayRefusesTheGamesMode) {
  machine.changeResult = kDispChangeBadMode;
  load();
  EXPECT_EQ(form.module1().modeChanged, 0);
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"query", "change 4", "cursor 0"}));
  EXPECT_FALSE(tick());
  EXPECT_EQ(machine.framesShown, 1);
}

TEST_F(GameTest, TheGameOverTickShowsItsFrameThenPausesThenReturnsToTheTitle) {
  load();
  form.state = 3;
  form.points = 35;
  form.lives = 0;
  std::int16_t stateDuringPause = 0;
  machine.onSleep = [&](std::int32_t) { stateDuringPause = form.state; };
  machine.calls.clear();
  tick();
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"frame", "sleep 6000"}));
  EXPECT_EQ(stateDuringPause, 3);
  EXPECT_EQ(form.state, 2);
  EXPECT_TRUE(machine.keyQueries.empty());
  // A new game starts fresh.
  EXPECT_EQ(form.lives, 3);
  EXPECT_EQ(form.points, 0);
  EXPECT_EQ(form.playerX, 50);
}

TEST_F(GameTest, AStateOutsideTheFourScreensChangesNothing) {
  load();
  tick();
  for (std::int16_t state : {0, 5, -1, 32767}) {
    form.state = state;
    const auto buffer = backBuffer().image();
    const auto shown = form.surfaces.pKuva.image();
    const auto calls = machine.calls.size();
    machine.down = {vk::kEscape, vk::kReturn};
    EXPECT_FALSE(tick());
    EXPECT_EQ(form.state, state);
    EXPECT_EQ(backBuffer().image(), buffer);
    EXPECT_EQ(form.surfaces.pKuva.image(), shown);
    EXPECT_EQ(machine.calls.size(), calls);
  }
}

TEST_F(GameTest, ThePlayingScreenShowsThePlayerBlocksAndCounts) {
  startPlaying();
  for (auto& b : form.blocks) b = {400, 100, 1, -1, 0};  // all at one spot, out of the way
  form.points = 12345;
  form.lives = -2;
  tick();
  const Surface& shown = form.surfaces.pKuva;
  const Surface& player = form.surfaces.kuva[0];
  for (int j = 0; j < 29; ++j)
    for (int i = 0; i < 18; ++i)
      if (player.pixel(i, j) != 0) {
        ASSERT_EQ(shown.pixel(50 + i, 478 + j), player.pixel(i, j));
      }
  const Surface& good = form.surfaces.kuva[4];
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
  const int pointsRight = inkRight(10, 25);
  const int livesRight = inkRight(30, 48);
  form.points = 0;
  form.lives = 3;
  tick();
  EXPECT_GT(pointsRight, inkRight(10, 25) + 20);
  EXPECT_GT(livesRight, inkRight(30, 48) + 4);
}

}  // namespace
}  // namespace quorvane::testing
