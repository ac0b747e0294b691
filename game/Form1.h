// The game window: its variables, start-up, the 10-ms tick with its four screens, keys,
// the block field and catches.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "platform/FormSurfaces.h"
#include "platform/Machine.h"
#include "platform/Random.h"
#include "services/Module1.h"

namespace quorvane {

// One falling block; good and extra hold -1 for true, 0 for false.
struct Block {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t speed = 0;
  std::int16_t good = 0;
  std::int16_t extra = 0;
};

namespace screen {
inline constexpr std::int16_t kPlaying = 1;
inline constexpr std::int16_t kTitle = 2;
inline constexpr std::int16_t kGameOver = 3;
inline constexpr std::int16_t kHelp = 4;
}  // namespace screen

class Form1 {
 public:
  Form1(Machine& machine, Fonts& fonts, FormSurfaces surfaces)
      : surfaces(std::move(surfaces)),
        machine_(machine),
        module1_(this->surfaces, machine, fonts) {}
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // The window's Load event: sets the start-up values, places the blocks, switches the
  // display mode and hides the cursor.
  void onFormLoad();
  // One tick of Timer1, every 10 ms.
  void onTimerTick();

  void readKeys();
  void initBlocks();
  void respawnBlock(std::int16_t index);
  void moveBlocks();
  void drawBlocks();
  void checkCatches();

  Module1& module1() { return module1_; }
  Random& random() { return random_; }

  // The window's children.
  FormSurfaces surfaces;

  // The game variables, in their order.
  std::int16_t state = 0;
  std::int16_t playerX = 0;
  std::int16_t playerY = 0;
  std::int16_t lives = 0;
  std::int16_t points = 0;
  std::array<Block, 51> blocks{};
  std::int16_t blockCount = 0;

 private:
  // Plays the catch sound whose name the literal gives, from the program's folder.
  void playCatchSound(const std::string& literal);

  Machine& machine_;
  Module1 module1_;
  Random random_;
};

}  // namespace quorvane
