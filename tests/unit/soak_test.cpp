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
  Form1 form(machine, sharedFonts(), loadFormSurfaces(machine.visible));
  form.onFormLoad();
  std::mt19937 keys(20261214);
  const std::int32_t all[] = {vk::kLeft, vk::kRight, vk::kReturn, vk::kSpace, vk::kA};
  int screensSeen[5] = {};
  for (int t = 0; t < 100000; ++t) {
    machine.clock = static_cast<float>(t % 8640000) * 0.01f;
    machine.down.clear();
    for (std::int32_t k : all)
      if (keys() % 3 == 0) machine.down.insert(k);
    form.onTimerTick();
    ++screensSeen[form.state];
    ASSERT_GE(form.playerX, 0);
    ASSERT_LE(form.playerX, 780);
    ASSERT_GE(form.state, 1);
    ASSERT_LE(form.state, 4);
    ASSERT_EQ(form.blockCount, 45);
    ASSERT_EQ(form.playerY, 478);
    for (std::size_t i = 0; i <= 45; ++i) {
      ASSERT_GE(form.blocks[i].y, 1) << t;
      ASSERT_LE(form.blocks[i].y, 489) << t;  // 490 and past came back near the top
      ASSERT_GE(form.blocks[i].speed, 1) << t;
      ASSERT_LE(form.blocks[i].speed, 3) << t;
    }
  }
  EXPECT_GT(screensSeen[1], 0);
  EXPECT_GT(screensSeen[4], 0);
}

}  // namespace
}  // namespace quorvane::testing
