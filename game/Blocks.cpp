// The block field: placing every block at start-up, replacing one, falling and drawing.
#include <cmath>

#include "game/Game.h"

namespace quorvane {
namespace {

// floor(r * n) with the product formed exactly, so that it stays below n.
std::int16_t scaled(float r, int n) {
  return static_cast<std::int16_t>(std::floor(static_cast<double>(r) * n));
}

// Where a block is placed, at start-up and when it comes back: x from 1 to the playfield's
// width, y within the top rows.
constexpr int kPlayfieldWidth = 800;
constexpr int kStartRows = 100;
// Speeds in pixels a tick: 1 to 3 for the starting field, 1 to 2 for a block that comes back.
constexpr int kStartingSpeeds = 3;
constexpr int kReturningSpeeds = 2;
// A placed block's kind comes from a draw of 0 to 99 (the game's own odds): a starting block is
// good above kStartingGoodAbove; one that comes back is extra below kExtraBelow, else good above
// kReturningGoodAbove.
constexpr int kPercent = 100;
constexpr int kStartingGoodAbove = 50;
constexpr int kExtraBelow = 3;
constexpr int kReturningGoodAbove = 65;
// The box drawBlocks asks for; the block pictures are 12 x 12 within it.
constexpr std::int16_t kBlockBox = 16;

}  // namespace

void Game::initBlocks() {
  random_.randomize(0.0f);  // the starting field never depends on the clock
  const std::int16_t last = blockCount;
  for (std::int16_t i = 0; i <= last; ++i) {
    Block& b = blocks.at(static_cast<std::size_t>(i));
    b.x = static_cast<std::int16_t>(scaled(random_.rnd(), kPlayfieldWidth) + 1);
    b.y = static_cast<std::int16_t>(scaled(random_.rnd(), kStartRows) + 1);
    b.speed = static_cast<std::int16_t>(scaled(random_.rnd(), kStartingSpeeds) + 1);
    b.good = scaled(random_.rnd(), kPercent) > kStartingGoodAbove;
    b.extra = false;
  }
}

void Game::respawnBlock(std::int16_t index) {
  random_.randomize(machine_.secondsSinceMidnight());
  Block& b = blocks.at(static_cast<std::size_t>(index));
  b.x = static_cast<std::int16_t>(scaled(random_.rnd(), kPlayfieldWidth) + 1);
  b.y = static_cast<std::int16_t>(scaled(random_.rnd(), kStartRows) + 1);
  b.speed = static_cast<std::int16_t>(scaled(random_.rnd(), kReturningSpeeds) + 1);
  if (scaled(random_.rnd(), kPercent) < kExtraBelow) {
    b.extra = true;  // keeps its former good flag; extra wins wherever it is read
    return;
  }
  b.extra = false;
  b.good = scaled(random_.rnd(), kPercent) > kReturningGoodAbove;
}

void Game::moveBlocks() {
  const std::int16_t last = blockCount;
  for (std::int16_t i = 0; i <= last; ++i) {
    Block& b = blocks.at(static_cast<std::size_t>(i));
    b.y = static_cast<std::int16_t>(b.y + b.speed);
  }
}

void Game::drawBlocks() {
  const std::int16_t last = blockCount;
  for (std::int16_t i = 0; i <= last; ++i) {
    const Block& b = blocks.at(static_cast<std::size_t>(i));
    const std::int16_t picture = b.extra  ? sprite::kExtraBlock
                                 : b.good ? sprite::kGoodBlock
                                          : sprite::kBadBlock;
    services_.drawSprite(b.x, b.y, kBlockBox, kBlockBox, picture);
  }
}

}  // namespace quorvane
