// Whole games on the fake machine: a scripted replay from start-up to game over and back,
// and a long soak of random keys with the game's invariants checked after every tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "GameFixture.h"

namespace quorvane::testing {
namespace {

std::uint64_t frameHash(const std::vector<Pixel>& frame) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (Pixel p : frame) h = (h ^ p) * 1099511628211ull;
  return h;
}

struct Replay {
  std::vector<std::string> transitions;  // "tick: from -> to"
  std::int16_t livesAtGameOver = 0, pointsAtGameOver = 0;
  std::int16_t finalState = 0, finalLives = 0, finalPoints = 0;
  std::uint64_t titleHash = 0, finalHash = 0;
  int ticks = 0;
};

// Enter on the title, then Right and Left held in turns of 600 ticks until the game ends.
Replay play() {
  FakeMachine machine;
  Form1 form(machine, sharedFonts(), loadFormSurfaces(machine.visible));
  Replay r;
  form.onFormLoad();
  form.onTimerTick();
  r.titleHash = frameHash(machine.lastFrame);
  machine.pressed.insert(vk::kReturn);
  std::int16_t last = form.state;
  bool ended = false;
  for (int t = 0; t < 300000 && !ended; ++t) {
    machine.clock = 36000.0f + static_cast<float>(t) * 0.01f;
    machine.down.clear();
    if (form.state == 1) machine.down.insert((t / 600) % 2 == 0 ? vk::kRight : vk::kLeft);
    if (form.state == 3) {
      r.livesAtGameOver = form.lives;
      r.pointsAtGameOver = form.points;
    }
    const std::int16_t before = form.state;
    form.onTimerTick();
    ++r.ticks;
    if (form.state != last) {
      r.transitions.push_back(std::to_string(t) + ": " + std::to_string(last) + " -> " +
                              std::to_string(form.state));
      last = form.state;
    }
    ended = before == 3;
  }
  form.onTimerTick();  // the title again
  r.finalState = form.state;
  r.finalLives = form.lives;
  r.finalPoints = form.points;
  r.finalHash = frameHash(machine.lastFrame);
  return r;
}

TEST(Replay, AWholeGameFromTheTitleToGameOverAndBackIsTheSameInEveryRun) {
  const Replay first = play();
  ASSERT_GE(first.transitions.size(), 3u);
  EXPECT_EQ(first.transitions.front().substr(first.transitions.front().find(':')), ": 2 -> 1");
  EXPECT_EQ(first.transitions[first.transitions.size() - 2].substr(
                first.transitions[first.transitions.size() - 2].find(':')),
            ": 1 -> 3");
  EXPECT_EQ(first.transitions.back().substr(first.transitions.back().find(':')), ": 3 -> 2");
  EXPECT_LE(first.livesAtGameOver, 1);  // 0, or a later catch of that tick moved it
  EXPECT_EQ(first.pointsAtGameOver % 5, 0);
  // Back on the title, with a fresh game waiting and the title frame as at start-up.
  EXPECT_EQ(first.finalState, 2);
  EXPECT_EQ(first.finalLives, 3);
  EXPECT_EQ(first.finalPoints, 0);
  EXPECT_EQ(first.finalHash, first.titleHash);

  const Replay second = play();
  EXPECT_EQ(second.transitions, first.transitions);
  EXPECT_EQ(second.pointsAtGameOver, first.pointsAtGameOver);
  EXPECT_EQ(second.livesAtGameOver, first.livesAtGameOver);
  EXPECT_EQ(second.ticks, first.ticks);
}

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
