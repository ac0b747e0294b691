// Checks the built-in pictures, decoded from the bytes in the program, against their design.
#include "platform/Pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quorvane {
namespace {

// Pixels are 0xRRGGBB values; the helpers below pull out one byte each, e.g. blue(kSkin) is 0xBB,
// which is 187.
constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;
constexpr Pixel kSkin = 0xFFFFBB;
constexpr Pixel kGrey = 0x808080;
constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kBlue = 0x0000FF;

constexpr int red(Pixel p) {
  return static_cast<int>((p >> 16) & 0xFF);
}
constexpr int green(Pixel p) {
  return static_cast<int>((p >> 8) & 0xFF);
}
constexpr int blue(Pixel p) {
  return static_cast<int>(p & 0xFF);
}

// Used in failure messages, e.g. kSkin prints as "(255, 255, 187)".
std::string describe(Pixel p) {
  std::ostringstream out;
  out << '(' << red(p) << ", " << green(p) << ", " << blue(p) << ')';
  return out.str();
}

// Each picture decoded once and kept for all the tests.
const Surface& picture(Picture which) {
  // The static map lives for the whole test run. loadPicture runs only on a miss, so each picture
  // is decoded at most once. std::map never moves its nodes, so the returned references stay
  // valid.
  static std::map<Picture, Surface> decoded;
  auto found = decoded.find(which);
  if (found == decoded.end()) found = decoded.emplace(which, loadPicture(which)).first;
  return found->second;
}

// Whether check(x, y, pixel) holds over the inclusive rectangle; names the first pixel that fails.
template <typename Check>
testing::AssertionResult everyPixel(const Surface& surface, int x0, int y0, int x1, int y1,
                                    Check check) {
  // The scan goes row by row, left to right, so the first failure reported is the topmost, then
  // leftmost, failing pixel.
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (!check(x, y, surface.pixel(x, y))) {
        return testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << describe(surface.pixel(x, y));
      }
    }
  }
  return testing::AssertionSuccess();
}

template <typename Check>
testing::AssertionResult everyPixel(const Surface& surface, Check check) {
  // Checks the whole surface: the inclusive rectangle from (0, 0) to (width-1, height-1).
  return everyPixel(surface, 0, 0, surface.width() - 1, surface.height() - 1, check);
}

// How many separate runs of the colour row y has.
int runsOf(const Surface& surface, int y, Pixel colour) {
  // A run is counted where a pixel has the colour and its left neighbour does not. A row reading C
  // . C C . C therefore has 3 runs.
  int runs = 0;
  for (int x = 0; x < surface.width(); ++x) {
    if (surface.pixel(x, y) == colour && (x == 0 || surface.pixel(x - 1, y) != colour)) ++runs;
  }
  return runs;
}

int countOf(const Surface& surface, int y0, int y1, Pixel colour) {
  // Counts pixels of the colour over the inclusive rows y0 to y1 and the full width.
  int count = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = 0; x < surface.width(); ++x) count += surface.pixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

struct PictureSize {
  Picture picture;
  int width;
  int height;
};

// The expected size of every built-in picture; the array length must match the number of entries.
constexpr std::array<PictureSize, 10> kSizes{{
    {Picture::Background, 800, 600},
    {Picture::Player, 18, 29},
    {Picture::PlayerMask, 18, 29},
    {Picture::BadBlock, 12, 12},
    {Picture::BadMask, 12, 12},
    {Picture::GoodBlock, 12, 12},
    {Picture::GoodMask, 12, 12},
    {Picture::ExtraBlock, 12, 12},
    {Picture::ExtraMask, 12, 12},
    {Picture::Icon, 32, 32},
}};

TEST(PicturesTest, EveryPictureIsAWholeBmpFileOfItsSize) {
  for (const auto& [which, width, height] : kSizes) {
    SCOPED_TRACE("picture " + std::to_string(static_cast<int>(which)));
    const std::span<const unsigned char> file = pictureFile(which);
    // 54 bytes is the 14-byte BMP file header plus the 40-byte info header, so shorter data cannot
    // be a whole file.
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // The file size is stored little-endian in bytes 2 to 5. The top byte is cast because an
    // unsigned char promotes to int, and shifting a value up to 0xFF left by 24 could overflow a
    // signed int.
    const std::uint32_t recordedSize =
        file[2] | file[3] << 8 | file[4] << 16 | static_cast<std::uint32_t>(file[5]) << 24;
    EXPECT_EQ(recordedSize, file.size());

    const Surface& decoded = picture(which);
    EXPECT_EQ(decoded.width(), width);
    EXPECT_EQ(decoded.height(), height);
    // Just after decoding, the stored picture, used to restore on a clear, equals the current
    // image.
    EXPECT_EQ(decoded.picture(), decoded.image()) << "a clear brings the picture back";
  }
}

TEST(PicturesTest, SurfacesHoldTheWindowsVisibleSurfaceTheBackgroundAndSprites) {
  // The visible surface is 801 by 601, so the 800 by 600 back-buffer checks show its size comes
  // from the background picture, not from the visible surface.
  Surface visible(801, 601);
  const Surfaces surfaces = loadSurfaces(visible);
  // Equal addresses show the surfaces keep a reference to the caller's visible surface, not a copy
  // of it.
  EXPECT_EQ(&surfaces.visible, &visible);

  EXPECT_EQ(surfaces.backBuffer.width(), 800);
  EXPECT_EQ(surfaces.backBuffer.height(), 600);
  EXPECT_EQ(surfaces.backBuffer.picture(), picture(Picture::Background).image());
  EXPECT_EQ(surfaces.backBuffer.image(), picture(Picture::Background).image());

  // The sprite slots are expected in this order: each picture followed by its mask.
  constexpr std::array<Picture, 8> kSprites{
      Picture::Player,    Picture::PlayerMask, Picture::BadBlock,   Picture::BadMask,
      Picture::GoodBlock, Picture::GoodMask,   Picture::ExtraBlock, Picture::ExtraMask};
  for (std::size_t i = 0; i < kSprites.size(); ++i) {
    SCOPED_TRACE("sprites " + std::to_string(i));
    EXPECT_EQ(surfaces.sprites[i].width(), picture(kSprites[i]).width());
    EXPECT_EQ(surfaces.sprites[i].height(), picture(kSprites[i]).height());
    EXPECT_EQ(surfaces.sprites[i].image(), picture(kSprites[i]).image());
    EXPECT_EQ(surfaces.sprites[i].picture(), picture(kSprites[i]).image());
  }
}

// Rows 0 to 504 are sky, and rows 505 to 599, 95 rows in all, are grass.
constexpr int kLastSkyRow = 504;
constexpr int kGrassTile = 34;

// Every sky row must be one pure blue colour, falling from 192 at the top to 30 at row 504.
TEST(PicturesTest, SkyDarkensEvenlyFromTopToHorizon) {
  const Surface& background = picture(Picture::Background);
  std::vector<int> level;
  for (int y = 0; y <= kLastSkyRow; ++y) {
    const Pixel first = background.pixel(0, y);
    ASSERT_EQ(red(first), 0) << "row " << y;
    ASSERT_EQ(green(first), 0) << "row " << y;
    ASSERT_TRUE(everyPixel(background, 0, y, background.width() - 1, y,
                           [first](int, int, Pixel p) { return p == first; }));
    level.push_back(blue(first));
  }
  EXPECT_EQ(level.front(), 192);
  EXPECT_EQ(level.back(), 30);

  int runStart = 0;
  // The loop goes one row past the sky, so the last run of equal rows is still closed and
  // measured. For that extra row, the drop check is skipped and it goes straight to the run-length
  // checks.
  for (int y = 1; y <= kLastSkyRow + 1; ++y) {
    if (y <= kLastSkyRow) {
      // Each row must stay at the same level or drop by exactly one. Over 505 rows and 162 steps,
      // that averages about 3.1 rows per level.
      const int drop = level[y - 1] - level[y];
      ASSERT_GE(drop, 0) << "row " << y << " is lighter than the row above";
      ASSERT_LE(drop, 1) << "row " << y << " drops more than one level";
      if (drop == 0) continue;
    }
    // A run of rows of one level ends here: about three rows each.
    EXPECT_GE(y - runStart, 2) << "level " << level[runStart];
    EXPECT_LE(y - runStart, 4) << "level " << level[runStart];
    runStart = y;
  }
}

TEST(PicturesTest, GrassIsMutedGreenAroundItsAverage) {
  const Surface& background = picture(Picture::Background);
  // Every grass pixel must fall inside the per-channel bounds that the tile test below shows are
  // reached exactly.
  EXPECT_TRUE(everyPixel(background, 0, kLastSkyRow + 1, background.width() - 1,
                         background.height() - 1, [](int, int, Pixel p) {
                           return red(p) >= 56 && red(p) <= 104 && green(p) >= 70 &&
                                  green(p) <= 124 && blue(p) >= 27 && blue(p) <= 99;
                         }));
  // The per-channel means over all 95 by 800 grass pixels must fall within 3 levels of the design
  // values.
  double sums[3] = {0, 0, 0};
  int count = 0;
  for (int y = kLastSkyRow + 1; y < background.height(); ++y) {
    for (int x = 0; x < background.width(); ++x) {
      const Pixel p = background.pixel(x, y);
      sums[0] += red(p);
      sums[1] += green(p);
      sums[2] += blue(p);
      ++count;
    }
  }
  EXPECT_NEAR(sums[0] / count, 75.0, 3.0);
  EXPECT_NEAR(sums[1] / count, 98.0, 3.0);
  EXPECT_NEAR(sums[2] / count, 59.0, 3.0);
}

TEST(PicturesTest, GrassTileReachesTheWholeSpanOfEachChannelAroundItsAverage) {
  const Surface& background = picture(Picture::Background);
  struct Channel {
    const char* name;
    int (*level)(Pixel);
    int darkest;
    int brightest;
    double average;
  };
  // In the first 34 by 34 tile, each channel must reach exactly the bounds allowed for the whole
  // grass. Its mean over the tile's 1156 pixels must be within 2 of the design value.
  for (const auto& [name, level, darkest, brightest, average] :
       {Channel{"red", red, 56, 104, 75.0}, Channel{"green", green, 70, 124, 98.0},
        Channel{"blue", blue, 27, 99, 59.0}}) {
    SCOPED_TRACE(name);
    int lowest = 255;
    int highest = 0;
    double sum = 0;
    for (int y = kLastSkyRow + 1; y <= kLastSkyRow + kGrassTile; ++y) {
      for (int x = 0; x < kGrassTile; ++x) {
        const int v = level(background.pixel(x, y));
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        sum += v;
      }
    }
    EXPECT_EQ(lowest, darkest);
    EXPECT_EQ(highest, brightest);
    EXPECT_NEAR(sum / (kGrassTile * kGrassTile), average, 2.0);
  }
}

// Green stands well above red and blue in every pixel: far enough that a 16-bit display, which
// keeps only the top five bits of red and blue and six of green, still shows it greener.
TEST(PicturesTest, GrassIsGreenerThanItIsRedOrBlueInEveryPixel) {
  const Surface& background = picture(Picture::Background);
  EXPECT_TRUE(everyPixel(
      background, 0, kLastSkyRow + 1, background.width() - 1, background.height() - 1,
      [](int, int, Pixel p) { return green(p) >= red(p) + 8 && green(p) >= blue(p) + 8; }));
}

TEST(PicturesTest, GrassRepeatsOneTextured34PixelTile) {
  const Surface& background = picture(Picture::Background);
  const int top = kLastSkyRow + 1;
  const int right = background.width() - 1;
  const int bottom = background.height() - 1;
  // Each range stops one tile short of the edge, so the comparison with the pixel 34 columns
  // right, or 34 rows down, stays inside the picture.
  EXPECT_TRUE(
      everyPixel(background, 0, top, right - kGrassTile, bottom,
                 [&](int x, int y, Pixel p) { return p == background.pixel(x + kGrassTile, y); }))
      << "across";
  EXPECT_TRUE(
      everyPixel(background, 0, top, right, bottom - kGrassTile,
                 [&](int x, int y, Pixel p) { return p == background.pixel(x, y + kGrassTile); }))
      << "down";

  // Blades and noise, not a flat fill: a tile holds many different shades.
  std::set<Pixel> shades;
  for (int y = top; y < top + kGrassTile; ++y) {
    for (int x = 0; x < kGrassTile; ++x) shades.insert(background.pixel(x, y));
  }
  // The 34 by 34 tile has 1156 pixels, of which at least 100 must be distinct.
  EXPECT_GE(shades.size(), 100u);
}

TEST(PicturesTest, PlayerStandsInItsBoxInItsColours) {
  const Surface& man = picture(Picture::Player);
  // Outside the box of columns 2 to 15 and rows 2 to 26, the player picture is all black.
  EXPECT_TRUE(everyPixel(man, [](int x, int y, Pixel p) {
    return (x >= 2 && x <= 15 && y >= 2 && y <= 26) || p == kBlack;
  })) << "outside columns 2-15, rows 2-26";
  EXPECT_TRUE(everyPixel(man, [](int, int, Pixel p) {
    return p == kBlack || p == kSkin || p == kGrey || p == kRed || p == kBlue;
  }));
  // With x0 and x1 both 0, this checks the leftmost column over all 29 rows.
  EXPECT_TRUE(everyPixel(man, 0, 0, 0, 28, [](int, int, Pixel p) { return p == kBlack; }));

  // Each colour keeps to its part of the body, and every row of that part shows it.
  struct Part {
    Pixel colour;
    int firstRow;
    int lastRow;
  };
  // Skin covers rows 2 to 7 (the head), red covers rows 8 to 19 (the shirt), and blue covers rows
  // 20 to 25 (the trousers).
  for (const auto& [colour, firstRow, lastRow] :
       {Part{kSkin, 2, 7}, Part{kRed, 8, 19}, Part{kBlue, 20, 25}}) {
    SCOPED_TRACE(describe(colour));
    EXPECT_TRUE(everyPixel(
        man, [&](int, int y, Pixel p) { return p != colour || (y >= firstRow && y <= lastRow); }));
    for (int y = firstRow; y <= lastRow; ++y) EXPECT_GT(runsOf(man, y, colour), 0) << "row " << y;
  }
  // Grey may appear only in the face rows or in row 26, the shoe row.
  EXPECT_TRUE(everyPixel(man, [](int, int y, Pixel p) {
    return p != kGrey || (y >= 2 && y <= 7) || y == 26;
  })) << "grey is for the face and the shoes";
  EXPECT_GE(countOf(man, 2, 7, kGrey), 3) << "two eyes and a mouth";
  EXPECT_EQ(runsOf(man, 26, kGrey), 2) << "two shoes";
  // Row 26 holds nothing but shoes and background.
  EXPECT_TRUE(
      everyPixel(man, 0, 26, 17, 26, [](int, int, Pixel p) { return p == kGrey || p == kBlack; }));
}

TEST(PicturesTest, PlayerHasTwoLegsBelowTheHips) {
  const Surface& man = picture(Picture::Player);
  // The hip row is one blue run, and each row below it splits into two runs, one per leg.
  EXPECT_EQ(runsOf(man, 20, kBlue), 1);
  for (int y = 21; y <= 25; ++y) EXPECT_EQ(runsOf(man, y, kBlue), 2) << "row " << y;
}

TEST(PicturesTest, PlayerHoldsOneArmOutAndTheOtherDown) {
  const Surface& man = picture(Picture::Player);
  // Right arm: red across to column 15 on rows 10-11 and nothing else out there.
  EXPECT_TRUE(everyPixel(man, 10, 10, 15, 11, [](int, int, Pixel p) { return p == kRed; }));
  // Columns 12 to 17 must be black outside rows 10 and 11, so only the right arm reaches that far.
  EXPECT_TRUE(everyPixel(man, 12, 0, 17, 28,
                         [](int, int y, Pixel p) { return p == kBlack || y == 10 || y == 11; }));

  // Left arm: the figure's leftmost column is the arm, one red stretch from the shoulder down
  // to row 16.
  int leftmost = man.width();
  // Finds the leftmost non-black column anywhere in the figure. The box check limits this to 2 or
  // more, and it must be below 5.
  for (int y = 0; y < man.height(); ++y) {
    for (int x = 0; x < man.width(); ++x) {
      if (man.pixel(x, y) != kBlack) leftmost = std::min(leftmost, x);
    }
  }
  ASSERT_LT(leftmost, 5);
  int top = -1;
  int bottom = -1;
  int filled = 0;
  // Walks down that column: every non-black pixel must be red. The loop records the first and last
  // such rows and how many there are.
  for (int y = 0; y < man.height(); ++y) {
    const Pixel p = man.pixel(leftmost, y);
    if (p == kBlack) continue;
    EXPECT_EQ(p, kRed) << "row " << y;
    if (top < 0) top = y;
    bottom = y;
    ++filled;
  }
  EXPECT_EQ(bottom, 16);
  EXPECT_GE(top, 8) << "below the head";
  EXPECT_LE(top, 11) << "from the shoulder";
  // The count equals the span from top to bottom only if no black pixel interrupts the arm.
  EXPECT_EQ(filled, bottom - top + 1) << "unbroken";
  // The column of the arm and the one beside it must be black from row 17 down, so the arm ends at
  // row 16.
  EXPECT_TRUE(everyPixel(man, leftmost, 17, leftmost + 1, 28, [](int, int, Pixel p) {
    return p == kBlack;
  })) << "nothing hangs lower beside the shirt";
}

TEST(PicturesTest, PlayerMaskIsTheSilhouette) {
  const Surface& man = picture(Picture::Player);
  const Surface& mask = picture(Picture::PlayerMask);
  ASSERT_EQ(mask.width(), man.width());
  ASSERT_EQ(mask.height(), man.height());
  // The mask is the inverse silhouette: white where the player picture is black, black everywhere
  // else.
  EXPECT_TRUE(everyPixel(mask, [&](int x, int y, Pixel p) {
    return p == (man.pixel(x, y) == kBlack ? kWhite : kBlack);
  }));
}

TEST(PicturesTest, BlockMasksAreAllBlack) {
  for (const Picture mask : {Picture::BadMask, Picture::GoodMask, Picture::ExtraMask}) {
    SCOPED_TRACE("picture " + std::to_string(static_cast<int>(mask)));
    // Every pixel of each block mask is black, for all three block kinds.
    EXPECT_TRUE(everyPixel(picture(mask), [](int, int, Pixel p) { return p == kBlack; }));
  }
}

TEST(PicturesTest, BadAndGoodBlocksHaveABorderRoundTheirFill) {
  struct Block {
    Picture picture;
    Pixel border;
    Pixel fill;
  };
  for (const auto& [which, border, fill] : {Block{Picture::BadBlock, 0x800000, 0xFF4040},
                                            Block{Picture::GoodBlock, 0x008000, 0x00C000}}) {
    SCOPED_TRACE("picture " + std::to_string(static_cast<int>(which)));
    // Each 12 by 12 block must have a one-pixel ring in the border colour around a 10 by 10 fill.
    EXPECT_TRUE(everyPixel(picture(which), [&](int x, int y, Pixel p) {
      const bool edge = x == 0 || y == 0 || x == 11 || y == 11;
      return p == (edge ? border : fill);
    }));
  }
}

TEST(PicturesTest, ExtraBlockShowsABlackEOnAYellowSquare) {
  constexpr Pixel kOlive = 0x808000;
  constexpr Pixel kYellow = 0xFFFF00;
  // Olive lies outside the 8 by 8 square at columns and rows 2 to 9. Inside, the letter is drawn
  // in black: a stem in column 3 for rows 4 to 8, plus bars on rows 4, 6 and 8 across columns 3 to
  // 7. All other square pixels are yellow.
  EXPECT_TRUE(everyPixel(picture(Picture::ExtraBlock), [](int x, int y, Pixel p) {
    const bool square = x >= 2 && x <= 9 && y >= 2 && y <= 9;
    const bool stem = x == 3 && y >= 4 && y <= 8;
    const bool bar = (y == 4 || y == 6 || y == 8) && x >= 3 && x <= 7;
    if (!square) return p == kOlive;
    return p == (stem || bar ? kBlack : kYellow);
  }));
}

TEST(PicturesTest, IconUsesOnlyTheSixteenVgaColours) {
  constexpr std::array<Pixel, 16> kVga{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                       0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                       0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  const Surface& icon = picture(Picture::Icon);
  // Every icon pixel must be one of the sixteen listed colours, and the icon must use at least
  // four distinct colours.
  EXPECT_TRUE(everyPixel(icon, [&](int, int, Pixel p) {
    return std::find(kVga.begin(), kVga.end(), p) != kVga.end();
  }));
  const std::vector<Pixel> pixels = icon.image();
  const std::set<Pixel> colours(pixels.begin(), pixels.end());
  EXPECT_LE(colours.size(), 16u);
  EXPECT_GE(colours.size(), 4u) << "a picture, not a blank";
}

}  // namespace
}  // namespace quorvane
