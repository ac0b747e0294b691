// The game in its window: its variables, start-up, the 10-ms tick with its four screens, keys,
// the block field and catches.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/Machine.h"
#include "platform/Random.h"
#include "platform/Surfaces.h"
#include "services/Services.h"

namespace quorvane {

// One falling block. An extra block is drawn and caught as extra whatever its good flag says.
struct Block {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t speed = 0;  // pixels a tick
  bool good = false;
  bool extra = false;
};

// What `state` holds: the screen the next tick draws.
namespace screen {
inline constexpr std::int16_t kPlaying = 1;
inline constexpr std::int16_t kTitle = 2;
inline constexpr std::int16_t kGameOver = 3;
inline constexpr std::int16_t kHelp = 4;
}  // namespace screen

// A font the screens draw their texts in.
struct TextFont {
  const char* name;
  float points;
};
inline constexpr TextFont kHeadingFont{"Arial", 27};  // the game's name atop the screens
inline constexpr TextFont kLinesFont{"Arial", 12};    // the lines below it
inline constexpr TextFont kScoreFont{"Arial", 14};    // points and lives while playing
// Every font the screens draw with, so that all can be found before the window opens.
inline constexpr std::array<TextFont, 3> kTextFonts{kHeadingFont, kLinesFont, kScoreFont};

// The man: 18 x 29 pixels, whose left edge playerX is and top edge playerY.
// Where each game puts him, and the row he stays on: the game's own choices.
inline constexpr std::int16_t kPlayerStartX = 50;
inline constexpr std::int16_t kPlayerY = 478;
// The furthest right his left edge goes: the game's own bound, not the 782 that the 800-pixel
// playfield less his 18 pixels would give. His right edge then stops at 797, so blocks at
// x 798 to 800 can never be caught.
inline constexpr std::int16_t kPlayerRightBound = 780;
inline constexpr std::int16_t kStartingLives = 3;

// The blocks: 46 in play, 0 to kLastBlock.
inline constexpr std::int16_t kLastBlock = 45;
// How many block records the game keeps (the game's own number): those past blockCount are
// never touched.
inline constexpr std::size_t kBlockRecords = 51;
// A block whose top edge is on this row or below once the tick's catches are made comes back
// near the top (the game's own line; the man's feet are on row 506).
inline constexpr std::int16_t kBottomLine = 490;

// How long the game-over screen stays before the title returns, in ms.
inline constexpr std::int32_t kGameOverPauseMs = 6000;

class Game {
 public:
  Game(Machine& machine, Fonts& fonts, Surfaces surfaces)
      : surfaces(std::move(surfaces)),
        machine_(machine),
        services_(this->surfaces, machine, fonts) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The window's Load event: sets the start-up values, places the blocks, switches the
  // display mode and hides the cursor.
  void onFormLoad();
  // One tick, every 10 ms: the screen of the state the tick begins in.
  void onTimerTick();

  void readKeys();
  void initBlocks();
  void respawnBlock(std::int16_t index);
  void moveBlocks();
  void drawBlocks();
  void checkCatches();

  Services& services() { return services_; }
  Random& random() { return random_; }

  // The window's pictures: where frames are built and shown, and the sprites.
  Surfaces surfaces;

  // The game variables, in their order.
  std::int16_t state = 0;
  std::int16_t playerX = 0;
  std::int16_t playerY = 0;
  std::int16_t lives = 0;
  std::int16_t points = 0;
  // Blocks 0 to blockCount are in play; the records after them are never touched.
  std::array<Block, kBlockRecords> blocks{};
  // The index of the last block in play (kLastBlock once the game has started), not a count.
  std::int16_t blockCount = 0;

 private:
  // The four screens, each one tick.
  void playingTick();
  void titleTick();
  void gameOverTick();
  void helpTick();
  // "Quorvane" at the top in 27-point white, leaving the 12-point yellow of the lines below it
  // set for what the screen draws next.
  void drawHeading();

  // Plays the catch sound whose name the literal gives, from the program's folder.
  void playCatchSound(const std::string& literal);

  Machine& machine_;
  Services services_;
  Random random_;
};

}  // namespace quorvane
