// Picture surfaces whose image lies in memory lent from elsewhere, as the visible surface's
// does in a window's framebuffer: moving there and back, drawing there, copies and clears.
#include "platform/Surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Blit.h"

namespace quorvane::testing {
namespace {

constexpr Pixel kOutside = 0xDEADBE;  // lent memory the surface must never touch

// A surface whose every pixel tells where it stands.
Surface numbered(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.setPixel(x, y, static_cast<Pixel>(y * 100 + x + 1));
  return s;
}

// Room for a 6 x 4 image with rows 8 pixels apart, in memory 8 x 5.
struct LentMemory {
  static constexpr int kPitch = 8;
  std::vector<Pixel> memory = std::vector<Pixel>(8 * 5, kOutside);
  Pixel* room() { return memory.data(); }
  Pixel at(int x, int y) const { return memory[static_cast<std::size_t>(y * kPitch + x)]; }
  // Every pixel outside the first width x height of the room is still untouched.
  bool untouchedOutside(int width, int height) const {
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < kPitch; ++x)
        if ((x >= width || y >= height) && at(x, y) != kOutside) return false;
    return true;
  }
};

TEST(LentSurface, MovingKeepsWhatFitsBlackensTheRestAndDrawsThere) {
  Surface s = numbered(4, 3);
  LentMemory lent;
  s.moveTo(lent.room(), 6, 4, LentMemory::kPitch);
  EXPECT_FALSE(s.isHome());
  EXPECT_EQ(s.width(), 6);
  EXPECT_EQ(s.height(), 4);
  EXPECT_EQ(lent.at(3, 2), 204u);  // kept
  EXPECT_EQ(lent.at(4, 0), 0u);    // new room, black
  EXPECT_EQ(lent.at(0, 3), 0u);
  EXPECT_TRUE(lent.untouchedOutside(6, 4));

  const Surface source = numbered(6, 4);
  bitBlt(s, 0, 0, 100, 100, source, 0, 0, RasterOp::SrcCopy);  // as the frame copy does
  EXPECT_EQ(lent.at(5, 3), 306u);
  EXPECT_TRUE(lent.untouchedOutside(6, 4));
  s.cls();
  EXPECT_EQ(lent.at(5, 3), 0u);
  EXPECT_TRUE(lent.untouchedOutside(6, 4));
}

TEST(LentSurface, MovingHomeTakesTheImageBackAndLeavesTheLentMemoryAlone) {
  Surface s = numbered(6, 4);
  LentMemory lent;
  s.moveTo(lent.room(), 6, 4, LentMemory::kPitch);
  s.moveHome(7, 2);
  EXPECT_TRUE(s.isHome());
  EXPECT_EQ(s.pitch(), 7);
  EXPECT_EQ(s.pixel(5, 1), 106u);
  EXPECT_EQ(s.pixel(6, 0), 0u);
  s.setPixel(0, 0, 77);
  EXPECT_EQ(lent.at(0, 0), 1u) << "drawing no longer reaches the lent memory";
}

TEST(LentSurface, CopiesAndMovesOfALentSurface) {
  Surface s = numbered(6, 4);
  LentMemory lent;
  s.moveTo(lent.room(), 6, 4, LentMemory::kPitch);

  Surface copy = s;  // a copy keeps its own image
  EXPECT_TRUE(copy.isHome());
  EXPECT_EQ(copy.image(), s.image());
  copy.setPixel(1, 1, 99);
  EXPECT_EQ(lent.at(1, 1), 102u);

  Surface moved = std::move(s);  // a move takes the lent memory along
  EXPECT_FALSE(moved.isHome());
  moved.setPixel(2, 2, 55);
  EXPECT_EQ(lent.at(2, 2), 55u);
  EXPECT_EQ(s.width(), 0);  // the moved-from surface is empty

  Surface home = numbered(3, 3);
  Surface movedHome = std::move(home);
  EXPECT_TRUE(movedHome.isHome());
  EXPECT_EQ(movedHome.pixel(2, 2), 203u);
}

TEST(LentSurface, OnlyASurfaceWithoutAPictureMoves) {
  Surface picture(2, 2, {1, 2, 3, 4});
  LentMemory lent;
  EXPECT_THROW(picture.moveTo(lent.room(), 2, 2, LentMemory::kPitch), std::invalid_argument);
  EXPECT_THROW(picture.moveHome(3, 3), std::invalid_argument);
  EXPECT_TRUE(lent.untouchedOutside(0, 0));
}

TEST(PictureSurface, AClearBringsBackRowsOfOneColourAndMixedRowsAlike) {
  // Rows of one colour are filled, the others copied.
  const std::vector<Pixel> picture{7, 7, 7, 1, 2, 3, 9, 9, 9};
  Surface s(3, 3, picture);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) s.setPixel(x, y, 0xFFFFFF);
  s.cls();
  EXPECT_EQ(s.image(), picture);
}

}  // namespace
}  // namespace quorvane::testing
