// Catches: a block touching the player scores by its kind; one reaching the bottom comes back.
#include <limits>

#include "game/Game.h"

namespace quorvane {
namespace {

// Adds to a 16-bit value; a sum outside the 16-bit range leaves the value where it is.
void addHeld(std::int16_t& value, int change) {
  const int sum = value + change;
  if (sum >= std::numeric_limits<std::int16_t>::min() &&
      sum <= std::numeric_limits<std::int16_t>::max()) {
    value = static_cast<std::int16_t>(sum);
  }
}

// What a catch compares: the man's picture, 18 x 29, and a block's, 12 x 12.
constexpr int kPlayerWidth = 18;
constexpr int kPlayerHeight = 29;
constexpr int kBlockSize = 12;
// What a good block is worth.
constexpr int kGoodPoints = 5;

}  // namespace

void Game::checkCatches() {
  const std::int16_t last = blockCount;
  for (std::int16_t i = 0; i <= last; ++i) {
    const Block& b = blocks.at(static_cast<std::size_t>(i));
    // Strict on every side: the man's box and the block's share a pixel.
    const bool caught = b.y < playerY + kPlayerHeight && playerY < b.y + kBlockSize &&
                        b.x < playerX + kPlayerWidth && playerX < b.x + kBlockSize;
    if (caught) {
      if (b.extra) {
        addHeld(lives, 1);
        respawnBlock(i);
        playCatchSound("\\jokedrum.wav");
      } else if (b.good) {
        addHeld(points, kGoodPoints);
        respawnBlock(i);
        playCatchSound("\\blip.wav");
      } else {
        addHeld(lives, -1);
        respawnBlock(i);
        playCatchSound("\\fart.wav");
        if (lives == 0) state = screen::kGameOver;
      }
    }
    // A caught block already stands near the top again, so it is not replaced twice.
    if (b.y >= kBottomLine) respawnBlock(i);
  }
}

void Game::playCatchSound(const std::string& literal) {
  services_.playSound(machine_.programFolder() + literal, kSndAsync);
}

}  // namespace quorvane
