// The block field: placing, replacing, falling and drawing the blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.h"

namespace quorvane::testing {
namespace {

// Turns a draw into whole hundredths, rounding down: 0.657 gives 65. The product is taken in
// double, not float.
int hundredths(float r) {
  return static_cast<int>(std::floor(static_cast<double>(r) * 100));
}

// Blocks 46 to 50 hold values load never produces, so the test can tell that load leaves them
// alone; 184 draws are four for each of the 46 blocks 0 to 45.
TEST_F(GameTest, StartUpPlacesBlocksZeroToFortyFiveWithOneHundredEightyFourDraws) {
  const Block untouched{-7, -7, -7, true, true};
  for (std::size_t i = 46; i <= 50; ++i) game.blocks[i] = untouched;
  const auto draws = game.random().draws();
  load();
  EXPECT_EQ(game.random().draws() - draws, 184u);
  for (std::size_t i = 0; i <= 45; ++i) {
    const Block& b = game.blocks[i];
    EXPECT_GE(b.x, 1);
    EXPECT_LE(b.x, 800);
    EXPECT_GE(b.y, 1);
    EXPECT_LE(b.y, 100);
    EXPECT_GE(b.speed, 1);
    EXPECT_LE(b.speed, 3);
    EXPECT_FALSE(b.extra);
  }
  for (std::size_t i = 46; i <= 50; ++i) {
    EXPECT_EQ(game.blocks[i].x, untouched.x);
    EXPECT_EQ(game.blocks[i].extra, untouched.extra);
  }
}

// Two games with very different clock readings must lay out the same field, so the start-up draws
// cannot be seeded from the clock.
TEST_F(GameTest, TheStartingFieldIsTheSameInEveryRunAndDoesNotDependOnTheClock) {
  machine.clock = 1000.0f;
  load();
  FakeMachine otherMachine;
  otherMachine.clock = 50000.0f;
  Game other(otherMachine, sharedFonts(), loadSurfaces(otherMachine.visible));
  other.onFormLoad();
  for (std::size_t i = 0; i <= 45; ++i) {
    EXPECT_EQ(game.blocks[i].x, other.blocks[i].x);
    EXPECT_EQ(game.blocks[i].y, other.blocks[i].y);
    EXPECT_EQ(game.blocks[i].speed, other.blocks[i].speed);
    EXPECT_EQ(game.blocks[i].good, other.blocks[i].good);
  }
}

TEST_F(GameTest, TheStartingFieldTakesItsDrawsBlockByBlockInFieldOrder) {
  // A copy of the game's generator seeded with 0 predicts the field: load must seed the same way
  // and take four draws per block, in the order x, height, speed, kind.
  Random predicted = game.random();
  predicted.randomize(0.0f);
  load();
  int good = 0;
  for (std::size_t i = 0; i <= 45; ++i) {
    const Block& b = game.blocks[i];
    // x is floor(draw × 800) + 1, so a draw of 0.5 puts the block at 401.
    EXPECT_EQ(b.x, static_cast<int>(std::floor(predicted.rnd() * 800.0)) + 1);
    EXPECT_EQ(b.y, hundredths(predicted.rnd()) + 1);
    EXPECT_EQ(b.speed, static_cast<int>(std::floor(predicted.rnd() * 3.0)) + 1);
    const int kind = hundredths(predicted.rnd());
    // Kinds 51 to 99 give a good block; 0 to 50 give a bad one.
    EXPECT_EQ(b.good, kind > 50) << kind;
    good += b.good ? 1 : 0;
  }
  // Loose bounds that only require the fixed seed to give a mix of good and bad blocks.
  EXPECT_GT(good, 5);
  EXPECT_LT(good, 41);
}

// The draws a replacement seeded with the clock will take, read from a copy of the generator.
std::vector<int> replacementDraws(Random copy, float clock) {
  // The generator is passed by value, so the game's own sequence does not advance; the copy is
  // seeded with the clock and its next five draws come back as hundredths.
  copy.randomize(clock);
  std::vector<int> out;
  for (int i = 0; i < 5; ++i) out.push_back(hundredths(copy.rnd()));
  return out;
}

// A clock reading whose replacement draws a kind, or a good flag, of the given hundredths.
float clockGiving(const Random& generator, std::size_t draw, int value) {
  // Tries clock readings 30000.00, 30000.01 and so on until the wanted draw takes the wanted
  // value. For the good draw (index 4) it also needs a kind of 3 or more, which keeps the block
  // from being extra; the cases below show kinds 0 and 2 making an extra block.
  for (int t = 0; t < 200000; ++t) {
    const float clock = 30000.0f + static_cast<float>(t) * 0.01f;
    const auto d = replacementDraws(generator, clock);
    if (d[draw] == value && (draw == 3 || d[3] >= 3)) return clock;
  }
  // The 0 returned after the failure only lets the test run on.
  ADD_FAILURE() << "no clock reading gives " << value;
  return 0.0f;
}

struct KindCase {
  std::size_t draw;  // 3 the kind draw, 4 the good draw
  int value;
  bool extra, good;
  bool goodBefore;  // the block's good flag before: an extra block keeps it
};

class Replacement : public GameTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(Replacement, DecidesTheKindAtItsThresholds) {
  const KindCase c = GetParam();
  load();
  // Block 7 sits low in the field with a chosen good flag; block 8 is saved to show that a
  // replacement touches only its own record.
  game.blocks[7] = {5, 480, 3, c.goodBefore, false};
  const Block neighbour = game.blocks[8];
  machine.clock = clockGiving(game.random(), c.draw, c.value);
  const auto draws = game.random().draws();
  game.respawnBlock(7);
  const Block& b = game.blocks[7];
  EXPECT_EQ(b.extra, c.extra);
  EXPECT_EQ(b.good, c.good);
  EXPECT_GE(b.y, 1);
  EXPECT_LE(b.y, 100);
  // Replacements take speed 1 or 2, not the 1 to 3 of the starting field.
  EXPECT_TRUE(b.speed == 1 || b.speed == 2);
  EXPECT_GE(b.x, 1);
  EXPECT_LE(b.x, 800);
  // An extra block takes four draws and a plain one five: the good draw is skipped, which is why
  // an extra block keeps its earlier good flag.
  EXPECT_EQ(game.random().draws() - draws, c.extra ? 4u : 5u);
  EXPECT_EQ(game.blocks[8].y, neighbour.y);
  EXPECT_EQ(game.blocks[8].speed, neighbour.speed);
}

// "GoodDraw65GivesBad": which draw, the hundredths it takes, the kind that follows.
std::string kindCaseName(const ::testing::TestParamInfo<KindCase>& info) {
  const KindCase& c = info.param;
  const char* kind = c.extra ? "Extra" : c.good ? "Good" : "Bad";
  return std::string(c.draw == 3 ? "KindDraw" : "GoodDraw") + std::to_string(c.value) + "Gives" +
         kind;
}

// The cases pin each threshold: kind draws 0 and 2 give an extra block; with a kind of 3 or more,
// good draws up to 65 give a bad block and draws of 66 or more give a good one.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Replacement,
    ::testing::Values(KindCase{3, 0, true, true, true}, KindCase{3, 2, true, false, false},
                      KindCase{4, 65, false, false, true}, KindCase{4, 66, false, true, false},
                      KindCase{4, 3, false, false, true}, KindCase{4, 99, false, true, false}),
    kindCaseName);

// Ten replacements in one tick see the same clock reading; at least eight of blocks 1 to 9 must
// land at a different x from block 0, so reseeding with one reading must not repeat the same
// draws.
TEST_F(GameTest, ReplacementsInOneTickWithOneClockReadingLandApart) {
  load();
  machine.clock = 45000.25f;
  for (std::int16_t i = 0; i < 10; ++i) game.respawnBlock(i);
  int distinct = 0;
  for (std::size_t i = 1; i < 10; ++i) distinct += game.blocks[i].x != game.blocks[0].x;
  EXPECT_GE(distinct, 8);
}

// After load, block 45 falls and block 46 does not; setting blockCount to −1 stops block 0 too, so
// the blocks moved are indices 0 to blockCount.
TEST_F(GameTest, BlocksFallByTheirSpeedAndOnlyThoseInPlay) {
  load();
  game.blocks[0] = {10, 489, 3, false, false};
  game.blocks[45] = {10, 1, 1, false, false};
  game.blocks[46] = {10, 1, 2, false, false};
  const auto before = game.blocks;
  game.moveBlocks();
  // 489 plus speed 3.
  EXPECT_EQ(game.blocks[0].y, 492);
  EXPECT_EQ(game.blocks[45].y, 2);
  EXPECT_EQ(game.blocks[46].y, 1);
  for (std::size_t i = 1; i < 45; ++i) {
    EXPECT_EQ(game.blocks[i].y, before[i].y + before[i].speed);
    EXPECT_EQ(game.blocks[i].x, before[i].x);
  }
  game.blockCount = -1;
  game.moveBlocks();
  EXPECT_EQ(game.blocks[0].y, 492);
}

struct KindSprite {
  bool good, extra;
  std::int16_t sprite;
};

class BlockKinds : public GameTest, public ::testing::WithParamInterface<KindSprite> {};

TEST_P(BlockKinds, AreDrawnWithTheirSprite) {
  const KindSprite c = GetParam();
  load();
  // Every other block is parked at (700, 300), away from the 12 × 12 area checked at (100, 200).
  for (auto& b : game.blocks) b = {700, 300, 1, true, false};
  game.blocks[3] = {100, 200, 1, c.good, c.extra};
  game.services().clearBuffer();
  game.drawBlocks();
  const Surface& picture = game.surfaces.sprites.at(static_cast<std::size_t>(c.sprite));
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 12; ++i)
      ASSERT_EQ(backBuffer().pixel(100 + i, 200 + j), picture.pixel(i, j));
}

// "GoodExtraUsesSprite6": the block's flags and the sprite it is drawn with.
std::string kindSpriteName(const ::testing::TestParamInfo<KindSprite>& info) {
  const KindSprite& c = info.param;
  return std::string(c.good ? "Good" : "Bad") + (c.extra ? "Extra" : "") + "UsesSprite" +
         std::to_string(c.sprite);
}

// An extra block uses the extra sprite whatever its good flag.
INSTANTIATE_TEST_SUITE_P(Blocks, BlockKinds,
                         ::testing::Values(KindSprite{true, true, sprite::kExtraBlock},
                                           KindSprite{false, true, sprite::kExtraBlock},
                                           KindSprite{true, false, sprite::kGoodBlock},
                                           KindSprite{false, false, sprite::kBadBlock}),
                         kindSpriteName);

// Blocks 4 and 9 share a place and the pixel shows block 9's good sprite, so blocks are drawn in
// index order; block 46, beyond the count, leaves its spot showing the background.
TEST_F(GameTest, TheHigherIndexCoversTheLowerAndRecordsPastTheCountAreNotDrawn) {
  load();
  for (auto& b : game.blocks) b = {700, 300, 1, true, false};
  game.blocks[4] = {100, 200, 1, false, false};  // bad
  game.blocks[9] = {100, 200, 1, true, false};   // good, drawn later
  game.blocks[46] = {300, 300, 1, false, false};
  game.services().clearBuffer();
  game.drawBlocks();
  EXPECT_EQ(backBuffer().pixel(105, 205), game.surfaces.sprites[sprite::kGoodBlock].pixel(5, 5));
  EXPECT_EQ(backBuffer().pixel(305, 305), background(305, 305));
}

}  // namespace
}  // namespace quorvane::testing
