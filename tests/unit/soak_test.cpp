// A long soak of random keys on the fake machine, with the game's invariants checked after
// every tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "GameFixture.h"

namespace quorvane::testing {
namespace {

TEST(Soak, AHundredThousandTicksOfRandomKeysKeepTheGameInItsBounds) {
  FakeMachine machine;
  machine.keepFrames = false;
  Game game(machine, sharedFonts(), loadSurfaces(machine.visible));
  game.onFormLoad();
  std::mt19937 keys(20261214);
  const std::int32_t all[] = {vk::kLeft, vk::kRight, vk::kReturn, vk::kSpace, vk::kA};
  int screensSeen[5] = {};
  for (int t = 0; t < 100000; ++t) {
    machine.clock = static_cast<float>(t % 8640000) * 0.01f;
    machine.down.clear();
    for (std::int32_t k : all)
      if (keys() % 3 == 0) machine.down.insert(k);
    game.onTimerTick();
    ++screensSeen[game.state];
    ASSERT_GE(game.playerX, 0);
    ASSERT_LE(game.playerX, kPlayerRightBound);
    ASSERT_TRUE(game.state == screen::kPlaying || game.state == screen::kTitle ||
                game.state == screen::kGameOver || game.state == screen::kHelp)
        << game.state;
    ASSERT_EQ(game.blockCount, kLastBlock);
    ASSERT_EQ(game.playerY, kPlayerY);
    for (std::size_t i = 0; i <= kLastBlock; ++i) {
      ASSERT_GE(game.blocks[i].y, 1) << t;
      ASSERT_LT(game.blocks[i].y, kBottomLine) << t;  // one on the line came back near the top
      ASSERT_GE(game.blocks[i].speed, 1) << t;
      ASSERT_LE(game.blocks[i].speed, 3) << t;
    }
  }
  EXPECT_GT(screensSeen[screen::kPlaying], 0);
  EXPECT_GT(screensSeen[screen::kHelp], 0);
}

}  // namespace
}  // namespace quorvane::testing
