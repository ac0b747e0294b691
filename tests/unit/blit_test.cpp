// The raster copy: its three operations, and clipping to both surfaces.
#include "platform/Blit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane {
namespace {

Surface filled(int w, int h, Pixel p) {
  return Surface(w, h, std::vector<Pixel>(w * h, p));
}

// One raster operation, with a uniform target and source colour, and the colour it must yield
// inside the copied rectangle.
struct OpCase {
  const char* name;
  RasterOp op;
  Pixel target, source, expected;
};

class RasterOps : public ::testing::TestWithParam<OpCase> {};

// A 2 × 2 source lands at (1, 1) on a 4 × 3 target, leaving a one-pixel ring that must keep the
// target colour, so writes outside the rectangle fail as surely as wrong arithmetic.
TEST_P(RasterOps, CombinesEachPixelBitwise) {
  const OpCase c = GetParam();
  Surface target = filled(4, 3, c.target);
  const Surface source = filled(2, 2, c.source);
  bitBlt(target, 1, 1, 2, 2, source, 0, 0, c.op);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
      EXPECT_EQ(target.pixel(x, y), inside ? c.expected : c.target) << x << "," << y;
    }
  }
}

// SrcAnd is a bitwise AND and SrcInvert a bitwise XOR of source and target: 0xF0F0F0 AND 0x3C3C3C
// gives 0x303030, and XOR gives 0xCCCCCC.
INSTANTIATE_TEST_SUITE_P(
    Blit, RasterOps,
    ::testing::Values(
        OpCase{"CopyReplaces", RasterOp::SrcCopy, 0x123456, 0xABCDEF, 0xABCDEF},
        OpCase{"AndWithWhiteKeeps", RasterOp::SrcAnd, 0x123456, 0xFFFFFF, 0x123456},
        OpCase{"AndWithBlackClears", RasterOp::SrcAnd, 0x123456, 0x000000, 0x000000},
        OpCase{"AndKeepsCommonBits", RasterOp::SrcAnd, 0xF0F0F0, 0x3C3C3C, 0x303030},
        OpCase{"InvertOntoBlackDraws", RasterOp::SrcInvert, 0x000000, 0xFF4040, 0xFF4040},
        OpCase{"InvertWithBlackKeeps", RasterOp::SrcInvert, 0x123456, 0x000000, 0x123456},
        OpCase{"InvertFlipsSourceBits", RasterOp::SrcInvert, 0xF0F0F0, 0x3C3C3C, 0xCCCCCC}),
    [](const auto& info) { return std::string(info.param.name); });

// Every pixel of the source tells where it came from: 0x01XXYY.
Surface numbered(int w, int h) {
  // The 0x01 in the top colour byte keeps even pixel (0, 0) nonzero, so a copied pixel is never
  // mistaken for the black target.
  std::vector<Pixel> p;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.push_back(0x010000u | (static_cast<Pixel>(x) << 8) | y);
  return Surface(w, h, p);
}

struct ClipCase {
  const char* name;
  int x, y, w, h;                // the request, on a 800 x 600 target from a 12 x 12 source
  int left, top, right, bottom;  // the target pixels that change, inclusive; left > right: none
};

class Clipping : public ::testing::TestWithParam<ClipCase> {};

// The 800 × 600 target starts black and the source is read from its corner, so a changed pixel (x,
// y) must hold source pixel (x − c.x, y − c.y) and every other pixel must stay 0.
TEST_P(Clipping, TouchesOnlyWhatLiesInsideBothSurfaces) {
  const ClipCase c = GetParam();
  Surface target(800, 600);
  const Surface source = numbered(12, 12);
  bitBlt(target, c.x, c.y, c.w, c.h, source, 0, 0, RasterOp::SrcCopy);
  int changed = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const bool inside = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
      if (inside) {
        ASSERT_EQ(target.pixel(x, y), source.pixel(x - c.x, y - c.y)) << x << "," << y;
        ++changed;
      } else {
        ASSERT_EQ(target.pixel(x, y), 0u) << x << "," << y;
      }
    }
  }
  // Counting makes each case's rectangle exact, not just an upper bound: AtTheRightEdge spans
  // columns 789 to 799 and rows 50 to 61, 11 × 12 = 132 pixels; left > right stands for none.
  const int expected = c.left > c.right ? 0 : (c.right - c.left + 1) * (c.bottom - c.top + 1);
  EXPECT_EQ(changed, expected);
}

// Each rectangle is the request cut by both surfaces: at (−5, −3) a 16 × 16 request copies source
// columns 5 to 11 and rows 3 to 11 onto target columns 0 to 6 and rows 0 to 8; at x = −12 the
// 12-wide source ends at column −1, so nothing is drawn.
INSTANTIATE_TEST_SUITE_P(
    Blit, Clipping,
    ::testing::Values(ClipCase{"CutToThePicture", 100, 100, 16, 16, 100, 100, 111, 111},
                      ClipCase{"MuchLargerThanThePicture", 100, 100, 32, 32, 100, 100, 111, 111},
                      ClipCase{"SmallerThanThePicture", 100, 100, 5, 7, 100, 100, 104, 106},
                      ClipCase{"AtTheRightEdge", 789, 50, 16, 16, 789, 50, 799, 61},
                      ClipCase{"OnlyTheLastColumnInside", 799, 50, 16, 16, 799, 50, 799, 61},
                      ClipCase{"WhollyRight", 800, 50, 16, 16, 1, 0, 0, 0},
                      ClipCase{"BottomRightCorner", 790, 592, 16, 16, 790, 592, 799, 599},
                      ClipCase{"LeftAndTopEdges", -5, -3, 16, 16, 0, 0, 6, 8},
                      ClipCase{"WhollyLeft", -12, 10, 16, 16, 1, 0, 0, 0},
                      ClipCase{"EmptyRequest", 10, 10, 0, 5, 1, 0, 0, 0},
                      ClipCase{"NegativeSize", 10, 10, -4, 5, 1, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// With the source corner at (8, 9) only columns 8 to 11 and rows 9 to 11 remain, so target columns
// 0 to 3 and rows 0 to 2 get pixels, while column 4 and row 3 stay black.
TEST(Blit, ReadsNothingOutsideTheSourceWhenItsCornerIsInside) {
  const Surface source = numbered(12, 12);
  Surface target(20, 20);
  bitBlt(target, 0, 0, 20, 20, source, 8, 9, RasterOp::SrcCopy);
  EXPECT_EQ(target.pixel(0, 0), source.pixel(8, 9));
  EXPECT_EQ(target.pixel(3, 2), source.pixel(11, 11));
  EXPECT_EQ(target.pixel(4, 0), 0u);
  EXPECT_EQ(target.pixel(0, 3), 0u);
}

// A request far larger than both surfaces is cut to the 12 × 12 source; the target's extra row and
// column 12 stay black.
TEST(Blit, HugeRequestsCopyTheWholeOfTheSmallerSurface) {
  const Surface source = numbered(12, 12);
  Surface target(13, 13);
  bitBlt(target, 0, 0, 12015, 9015, source, 0, 0, RasterOp::SrcCopy);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(target.pixel(x, y), source.pixel(x, y));
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(target.pixel(12, i), 0u);
    EXPECT_EQ(target.pixel(i, 12), 0u);
  }
}

// cls brings back the picture a surface was made with; a surface made with only a size goes back
// to black.
TEST(Surface, ClearRestoresThePictureAndBlackWithoutOne) {
  Surface withPicture = numbered(3, 2);
  const auto picture = withPicture.image();
  withPicture.setPixel(1, 1, 0xFFFFFF);
  withPicture.cls();
  EXPECT_EQ(withPicture.image(), picture);

  Surface plain(3, 2);
  plain.setPixel(2, 1, 0xFFFFFF);
  plain.cls();
  EXPECT_EQ(plain.image(), std::vector<Pixel>(6, 0));
}

}  // namespace
}  // namespace quorvane
