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

}  // namespace

void Game::checkCatches() {
  const std::int16_t last = blockCount;
  for (std::int16_t i = 0; i <= last; ++i) {
    const Block& b = blocks.at(static_cast<std::size_t>(i));
    // Strict on every side: the player's 18 x 29 box and the block's 12 x 12 share a pixel.
    const bool caught =
        b.y < playerY + 29 && playerY < b.y + 12 && b.x < playerX + 18 && playerX < b.x + 12;
    if (caught) {
      if (b.extra) {
        addHeld(lives, 1);
        respawnBlock(i);
        playCatchSound("\\jokedrum.wav");
      } else if (b.good) {
        addHeld(points, 5);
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
    if (b.y >= 490) respawnBlock(i);
  }
}

void Game::playCatchSound(const std::string& literal) {
  services_.playSound(machine_.programFolder() + literal, kSndAsync);
}

}  // namespace quorvane
