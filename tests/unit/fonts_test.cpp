// Tests of text output: font lookup, placement, colours, sizes, clipping and repeated drawing.
#include "platform/Fonts.h"

#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Surface.h"

namespace quorvane {
namespace {

// A dark background that no text colour below matches, so any pixel that differs from it is ink.
constexpr Pixel kBackground = 0x000000C0;
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// White as a colour word; the colour cases show the word's low byte becoming the pixel's high
// byte.
constexpr std::int32_t kWhiteWord = 0x00FFFFFF;

// The box around every pixel that differs from the background.
struct InkBox {
  // The starting edges lie outside the surface the wrong way round, so the first ink pixel sets
  // all four; with no ink, count stays 0 and width() is −1 − 800 + 1 = −800.
  int left = kWidth;
  int top = kHeight;
  int right = -1;  // inclusive
  int bottom = -1;
  int count = 0;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Any pixel that is not exactly the background counts, so partly painted edge pixels widen the box
// too.
InkBox inkBox(const Surface& s) {
  InkBox box;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      if (s.pixel(x, y) != kBackground) {
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
    }
  }
  return box;
}

// The pixel count is taken in size_t before the vector is built.
Surface blankSurface(int width = kWidth, int height = kHeight) {
  return Surface(width, height,
                 std::vector<Pixel>(static_cast<std::size_t>(width) * height, kBackground));
}

// Sets the text state that print reads: face name, size in points, colour word and position.
void setText(Surface& s, const std::string& font, float size, std::int32_t color, float x,
             float y) {
  s.text.fontName = font;
  s.text.fontSize = size;
  s.text.foreColor = color;
  s.text.currentX = x;
  s.text.currentY = y;
}

// The character cell of a text as SDL2_ttf measures it at 96 pixels an inch.
struct Cell {
  int width = 0;
  int height = 0;
};

// Opens the file that fonts.fontFile picks for the face at 96 pixels an inch and measures the text
// with it; if the file fails to open, the failure is recorded and the cell stays 0 × 0.
Cell cellOf(Fonts& fonts, const std::string& font, int points, const std::string& text) {
  TTF_Font* f = TTF_OpenFontIndexDPI(fonts.fontFile(font).c_str(), points, 0, 96, 96);
  EXPECT_NE(f, nullptr) << TTF_GetError();
  Cell cell;
  if (f) {
    TTF_SizeUTF8(f, text.c_str(), &cell.width, &cell.height);
    TTF_CloseFont(f);
  }
  return cell;
}

class FontsTest : public ::testing::Test {
 protected:
  // Each test gets its own Fonts.
  Fonts fonts;
};

TEST_F(FontsTest, ArialResolvesToLiberationSansRegular) {
  const std::string file = fonts.fontFile("Arial");
  EXPECT_NE(file.find("LiberationSans-Regular"), std::string::npos) << file;
  EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// Unknown, empty and style-suffixed names must all resolve to an existing file and put more than
// 20 ink pixels on the surface.
TEST_F(FontsTest, UnknownNamesFallBackToAFontThatDraws) {
  for (const std::string name : {"Qzxv Nonexistent Face 93", "", "Comic Zzz:bold"}) {
    SCOPED_TRACE(name);
    const std::string file = fonts.fontFile(name);
    EXPECT_TRUE(std::filesystem::exists(file)) << file;

    Surface s = blankSurface();
    setText(s, name, 12, kWhiteWord, 20, 20);
    fonts.print(s, "Score 100");
    EXPECT_GT(inkBox(s).count, 20);
  }
}

struct PlacementCase {
  float size;
  std::string text;
  float x;
  float y;
};

class FontsPlacementTest : public FontsTest, public ::testing::WithParamInterface<PlacementCase> {};

// The ink's left edge lies within 3 pixels of the position, its top no lower than 40% of the cell
// height below it, and its right and bottom edges inside the measured cell.
TEST_P(FontsPlacementTest, InkLiesInTheCellNearItsTopLeft) {
  const PlacementCase& c = GetParam();
  // Fractional positions are cut, not rounded: 200.7 and 55.9 are checked against 200 and 55.
  const int x = static_cast<int>(c.x);
  const int y = static_cast<int>(c.y);
  const Cell cell = cellOf(fonts, "Arial", static_cast<int>(c.size), c.text);

  Surface s = blankSurface();
  setText(s, "Arial", c.size, kWhiteWord, c.x, c.y);
  fonts.print(s, c.text);
  const InkBox ink = inkBox(s);

  ASSERT_GT(ink.count, 0);
  EXPECT_GE(ink.left, x);
  EXPECT_LE(ink.left, x + 3);
  EXPECT_LT(ink.right, x + cell.width);
  EXPECT_GE(ink.top, y);
  // For a 19-pixel cell, 19 × 4 / 10 = 7 pixels of space above the ink are allowed.
  EXPECT_LE(ink.top - y, cell.height * 4 / 10);
  EXPECT_LT(ink.bottom, y + cell.height);
}

// "EnterNewGameSize12": the text's letters and digits, and its size in points.
std::string placementName(const ::testing::TestParamInfo<PlacementCase>& info) {
  // Keeps only letters and digits, since GoogleTest parameter names allow no spaces or signs.
  std::string name;
  for (const char c : info.param.text) {
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  }
  return name + "Size" + std::to_string(static_cast<int>(info.param.size));
}

INSTANTIATE_TEST_SUITE_P(Texts, FontsPlacementTest,
                         ::testing::Values(PlacementCase{12, "<Enter> New Game", 10, 10},
                                           PlacementCase{14, "Level 3", 200.7f, 55.9f},
                                           PlacementCase{27, "Quorvane", 10, 10},
                                           PlacementCase{12, "Tip", 0, 0}),
                         placementName);

// At 96 pixels an inch, 12 points is 12 × 96 / 72 = 16 pixels; the line cell that SDL2_ttf reports
// is a little taller.
TEST_F(FontsTest, TwelvePointsHasASixteenPixelEm) {
  const Cell cell = cellOf(fonts, "Arial", 12, "H");
  EXPECT_GE(cell.height, 17);
  EXPECT_LE(cell.height, 20);

  // A capital H of Liberation Sans stands 0.73 em: about 11.7 pixels at a 16-pixel em.
  Surface s = blankSurface();
  setText(s, "Arial", 12, kWhiteWord, 10, 10);
  fonts.print(s, "H");
  const int capHeight = inkBox(s).height();
  EXPECT_GE(capHeight, 11);
  EXPECT_LE(capHeight, 13);
}

struct ColorCase {
  const char* name;
  std::int32_t word;
  Pixel pixel;
};

class FontsColorTest : public FontsTest, public ::testing::WithParamInterface<ColorCase> {};

// Inside the ink box, more than 10 pixels must take the exact colour, every pixel must lie channel
// by channel between background and colour, and over a quarter of the box must stay background.
TEST_P(FontsColorTest, PaintsOnlyTheLettersInTheColour) {
  const ColorCase& c = GetParam();
  Surface s = blankSurface();
  setText(s, "Arial", 12, c.word, 10, 10);
  fonts.print(s, "HIGH SCORES");
  const InkBox ink = inkBox(s);
  ASSERT_GT(ink.count, 0);

  int full = 0;
  int background = 0;
  for (int y = ink.top; y <= ink.bottom; ++y) {
    for (int x = ink.left; x <= ink.right; ++x) {
      const Pixel p = s.pixel(x, y);
      full += p == c.pixel;
      background += p == kBackground;
      // Every painted pixel lies between the background and the colour, channel by channel.
      for (int shift : {0, 8, 16}) {
        // The top byte is left out; only the three colour channels are compared.
        const Pixel got = (p >> shift) & 0xFFu;
        const Pixel from = (kBackground >> shift) & 0xFFu;
        const Pixel to = (c.pixel >> shift) & 0xFFu;
        EXPECT_GE(got, std::min(from, to)) << x << "," << y;
        EXPECT_LE(got, std::max(from, to)) << x << "," << y;
      }
    }
  }
  EXPECT_GT(full, 10);
  // The gaps inside and between the letters keep the background.
  EXPECT_GT(background, ink.width() * ink.height() / 4);
}

// The colour word carries red in its low byte and the pixel carries it high, so 0x00204080 becomes
// 0x00804020.
INSTANTIATE_TEST_SUITE_P(Colours, FontsColorTest,
                         ::testing::Values(ColorCase{"White", 0x00FFFFFF, 0x00FFFFFF},
                                           ColorCase{"Yellow", 0x0000FFFF, 0x00FFFF00},
                                           ColorCase{"Red", 0x000000FF, 0x00FF0000},
                                           ColorCase{"Brown", 0x00204080, 0x00804020}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontsTest, LargerSizesDrawTallerLetters) {
  // Measures the ink height of the same word at a given size, always starting from a blank
  // surface.
  auto inkHeight = [this](float size) {
    Surface s = blankSurface();
    setText(s, "Arial", size, kWhiteWord, 10, 10);
    fonts.print(s, "HIGH");
    return inkBox(s).height();
  };
  const double ratio = static_cast<double>(inkHeight(27)) / inkHeight(12);
  // At 27 points the ink must be about 27 / 12 = 2.25 times as tall as at 12, within 0.2.
  EXPECT_NEAR(ratio, 27.0 / 12.0, 0.2);
  EXPECT_GT(inkHeight(14), inkHeight(12));
}

struct ClipCase {
  float x;
  float y;
  // Left empty for the wholly-off positions, which need no name.
  const char* name = "";
};

class FontsClipTest : public FontsTest, public ::testing::WithParamInterface<ClipCase> {};

// The same text is drawn once wholly inside at (100, 100) and once across an edge. Shifted by the
// difference, every pixel must equal the reference or, where the shifted place leaves the surface,
// the background, so no letter wraps to the far side; at x 790 the shift is 690, and column 795
// must show reference column 105.
TEST_P(FontsClipTest, TextOverAnEdgeIsCutWithoutWrapping) {
  const ClipCase& c = GetParam();
  const std::string text = "Quorvane 12345";
  constexpr int kRefX = 100;
  constexpr int kRefY = 100;

  Surface reference = blankSurface();
  setText(reference, "Arial", 27, kWhiteWord, kRefX, kRefY);
  fonts.print(reference, text);

  Surface s = blankSurface();
  setText(s, "Arial", 27, kWhiteWord, c.x, c.y);
  fonts.print(s, text);

  // Each pixel of the surface shows what the whole text has at that place, or the background.
  const int dx = static_cast<int>(c.x) - kRefX;
  const int dy = static_cast<int>(c.y) - kRefY;
  int painted = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int rx = x - dx;
      const int ry = y - dy;
      const bool inside = rx >= 0 && rx < kWidth && ry >= 0 && ry < kHeight;
      const Pixel expected = inside ? reference.pixel(rx, ry) : kBackground;
      ASSERT_EQ(s.pixel(x, y), expected) << x << "," << y;
      painted += s.pixel(x, y) != kBackground;
    }
  }
  // Something must still show; otherwise a case that drew nothing would also pass.
  EXPECT_GT(painted, 0);
}

INSTANTIATE_TEST_SUITE_P(Edges, FontsClipTest,
                         ::testing::Values(ClipCase{790, 100, "OverTheRightEdge"},
                                           ClipCase{-40, 100, "OverTheLeftEdge"},
                                           ClipCase{300, 590, "OverTheBottomEdge"},
                                           ClipCase{300, -15, "OverTheTopEdge"},
                                           ClipCase{780, 575, "OverTheBottomRightCorner"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FontsTest, TextWhollyOffTheSurfaceDrawsNothing) {
  // Each position lies beyond one edge: x 900 past the 800 width, x −2000, y 700 past the 600
  // height, and y −300.
  for (const ClipCase& c :
       {ClipCase{900, 10}, ClipCase{-2000, 10}, ClipCase{10, 700}, ClipCase{10, -300}}) {
    Surface s = blankSurface();
    setText(s, "Arial", 12, kWhiteWord, c.x, c.y);
    fonts.print(s, "Game Over");
    EXPECT_EQ(inkBox(s).count, 0) << c.x << "," << c.y;
  }
}

TEST_F(FontsTest, EmptyTextDrawsNothing) {
  Surface s = blankSurface();
  setText(s, "Arial", 12, kWhiteWord, 10, 10);
  fonts.print(s, "");
  EXPECT_EQ(inkBox(s).count, 0);
}

// Drawing the same text twice over itself must paint the same pixels and keep fully white pixels
// white; partly covered edge pixels may blend again, so they are compared only for being painted.
TEST_F(FontsTest, DrawingTwiceKeepsTheShapeAndFullColour) {
  Surface once = blankSurface();
  setText(once, "Arial", 14, kWhiteWord, 30, 40);
  fonts.print(once, "Lives 3");

  Surface twice = blankSurface();
  setText(twice, "Arial", 14, kWhiteWord, 30, 40);
  fonts.print(twice, "Lives 3");
  fonts.print(twice, "Lives 3");

  // A second surface drawn from the cache matches the first drawing exactly.
  Surface again = blankSurface();
  setText(again, "Arial", 14, kWhiteWord, 30, 40);
  fonts.print(again, "Lives 3");
  EXPECT_EQ(again.image(), once.image());

  int full = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Pixel a = once.pixel(x, y);
      const Pixel b = twice.pixel(x, y);
      EXPECT_EQ(a == kBackground, b == kBackground) << x << "," << y;
      if (a == 0x00FFFFFF) {
        EXPECT_EQ(b, a) << x << "," << y;
        ++full;
      }
    }
  }
  EXPECT_GT(full, 10);
}

// Only the colour differs between the two surfaces: the painted pixels must match, and print must
// leave face, size and position here as they were, with currentX and currentY unmoved.
TEST_F(FontsTest, ChangingOnlyTheColourKeepsFontAndShape) {
  auto shape = [](const Surface& s) {
    std::vector<bool> painted;
    for (Pixel p : s.image()) painted.push_back(p != kBackground);
    return painted;
  };
  Surface white = blankSurface();
  setText(white, "Arial", 12, kWhiteWord, 50, 60);
  fonts.print(white, "Press Space");

  Surface yellow = blankSurface();
  setText(yellow, "Arial", 12, kWhiteWord, 50, 60);
  yellow.text.foreColor = 0x0000FFFF;
  fonts.print(yellow, "Press Space");

  EXPECT_EQ(shape(yellow), shape(white));
  EXPECT_EQ(yellow.text.fontName, "Arial");
  EXPECT_EQ(yellow.text.fontSize, 12.0f);
  EXPECT_EQ(yellow.text.currentX, 50.0f);
  EXPECT_EQ(yellow.text.currentY, 60.0f);
}

// 1500 different texts drawn in between must not change what "Score 0" looks like afterwards.
TEST_F(FontsTest, ManyChangingTextsStillDrawTheSame) {
  Surface first = blankSurface();
  setText(first, "Arial", 12, kWhiteWord, 10, 10);
  fonts.print(first, "Score 0");

  Surface scratch = blankSurface(200, 40);
  setText(scratch, "Arial", 12, kWhiteWord, 0, 0);
  for (int score = 1; score <= 1500; ++score) {
    fonts.print(scratch, "Score " + std::to_string(score));
  }

  Surface later = blankSurface();
  setText(later, "Arial", 12, kWhiteWord, 10, 10);
  fonts.print(later, "Score 0");
  EXPECT_EQ(later.image(), first.image());
}

}  // namespace
}  // namespace quorvane
