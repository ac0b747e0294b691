// The block field: placing every block at start-up, replacing one, falling and drawing.
#include <cmath>

#include "game/Game.h"

namespace quorvane {
namespace {

// floor(r * n) with the product formed exactly, so that it stays below n.
std::int16_t scaled(float r, int n) {
  return static_cast<std::int16_t>(std::floor(static_cast<double>(r) * n));
}

}  // namespace

void Game::initBlocks() {
  random_.randomize(0.0f);  // the starting field never depends on the clock
  const std::int16_t last = blockCount;
  for (std::int16_t i = 0; i <= last; ++i) {
    Block& b = blocks.at(static_cast<std::size_t>(i));
    b.x = static_cast<std::int16_t>(scaled(random_.rnd(), 800) + 1);
    b.y = static_cast<std::int16_t>(scaled(random_.rnd(), 100) + 1);
    b.speed = static_cast<std::int16_t>(scaled(random_.rnd(), 3) + 1);
    b.good = scaled(random_.rnd(), 100) > 50;
    b.extra = false;
  }
}

void Game::respawnBlock(std::int16_t index) {
  random_.randomize(machine_.secondsSinceMidnight());
  Block& b = blocks.at(static_cast<std::size_t>(index));
  b.x = static_cast<std::int16_t>(scaled(random_.rnd(), 800) + 1);
  b.y = static_cast<std::int16_t>(scaled(random_.rnd(), 100) + 1);
  b.speed = static_cast<std::int16_t>(scaled(random_.rnd(), 2) + 1);
  if (scaled(random_.rnd(), 100) < 3) {
    b.extra = true;  // keeps its former good flag; extra wins wherever it is read
    return;
  }
  b.extra = false;
  b.good = scaled(random_.rnd(), 100) > 65;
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
    services_.drawSprite(b.x, b.y, 16, 16, picture);
  }
}

}  // namespace quorvane
