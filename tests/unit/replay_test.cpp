// A whole game on the fake machine, from start-up to game over and back, played the same way
// every time and checked against its transcript.
//
// The transcript (tests/unit/replay.transcript) has a line for each screen change, each change
// of lives or points, and the score on the game-over screen, with the tick each came in. A
// change to the game that alters the replay fails the test at the first line that differs.
// When the change is meant, write the transcript afresh and read its diff:
//   QUORVANE_UPDATE_TRANSCRIPT=1 build/test/tests/unit_tests --gtest_filter='Replay.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"

namespace quorvane::testing {
namespace {

std::uint64_t frameHash(const std::vector<Pixel>& frame) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (Pixel p : frame) h = (h ^ p) * 1099511628211ull;
  return h;
}

const char* screenName(std::int16_t state) {
  switch (state) {
    case screen::kPlaying:
      return "playing";
    case screen::kTitle:
      return "title";
    case screen::kGameOver:
      return "game over";
    case screen::kHelp:
      return "help";
  }
  return "no screen";
}

std::string livesAndPoints(const Game& game) {
  std::ostringstream out;
  out << "lives " << game.lives << ", points " << game.points;
  return out.str();
}

struct Replay {
  std::vector<std::string> transitions;  // "tick: from -> to"
  std::vector<std::string> transcript;   // "tick 12: ...", as in the transcript file
  std::int16_t livesAtGameOver = 0, pointsAtGameOver = 0;
  std::int16_t finalState = 0, finalLives = 0, finalPoints = 0;
  std::uint64_t titleHash = 0, finalHash = 0;
  int ticks = 0;
};

bool isBad(const Block& b) {
  return !b.good && !b.extra;
}

// The key that takes the man out from under a bad block about to land on him, or 0.
std::int32_t awayFromBad(const Game& game) {
  const int man = game.playerX + 9;  // the middle of the man's 18 pixels
  for (std::int16_t i = 0; i <= game.blockCount; ++i) {
    const Block& b = game.blocks.at(static_cast<std::size_t>(i));
    const bool landing = b.y + 12 > game.playerY - 24 && b.y < game.playerY + 29;
    if (isBad(b) && landing && std::abs(b.x + 6 - man) < 20) {
      return b.x + 6 < man ? vk::kRight : vk::kLeft;
    }
  }
  return 0;
}

// The key towards the good or extra block that lands soonest among those the man can still
// reach, or 0.
std::int32_t towardsGood(const Game& game) {
  const int man = game.playerX + 9;
  int target = man;
  int soonest = 0;
  for (std::int16_t i = 0; i <= game.blockCount; ++i) {
    const Block& b = game.blocks.at(static_cast<std::size_t>(i));
    const int ticksLeft = (game.playerY + 29 - b.y) / b.speed;
    const bool reachable = ticksLeft >= 0 && std::abs(b.x + 6 - man) <= ticksLeft + 8;
    if (!isBad(b) && reachable && (target == man || ticksLeft < soonest)) {
      target = b.x + 6;
      soonest = ticksLeft;
    }
  }
  if (target == man) return 0;
  return target < man ? vk::kLeft : vk::kRight;
}

// Enter on the title, then a player who goes for good blocks, and for the first 2000 ticks
// also keeps out from under bad ones, until the game ends and the title returns.
Replay play() {
  FakeMachine machine;
  Game game(machine, sharedFonts(), loadSurfaces(machine.visible));
  Replay r;
  game.onFormLoad();
  game.onTimerTick();
  r.titleHash = frameHash(machine.lastFrame);
  machine.pressed.insert(vk::kReturn);
  machine.keepFrames = false;  // only the title's frames are compared
  std::int16_t last = game.state;
  bool ended = false;
  for (int t = 0; t < 300000 && !ended; ++t) {
    std::string tick = "tick ";
    tick += std::to_string(t) + ": ";
    machine.clock = 36000.0f + static_cast<float>(t) * 0.01f;
    machine.down.clear();
    if (game.state == screen::kPlaying) {
      const std::int32_t away = t < 2000 ? awayFromBad(game) : 0;
      const std::int32_t key = away != 0 ? away : towardsGood(game);
      if (key != 0) machine.down.insert(key);
    }
    if (game.state == screen::kGameOver) {
      r.livesAtGameOver = game.lives;
      r.pointsAtGameOver = game.points;
      r.transcript.push_back(tick + "game over with " + livesAndPoints(game));
    }
    const std::int16_t before = game.state;
    const std::pair livesBefore{game.lives, game.points};
    game.onTimerTick();
    ++r.ticks;
    if (std::pair{game.lives, game.points} != livesBefore) {
      r.transcript.push_back(tick + livesAndPoints(game));
    }
    if (game.state != last) {
      r.transitions.push_back(std::to_string(t) + ": " + std::to_string(last) + " -> " +
                              std::to_string(game.state));
      r.transcript.push_back(tick + screenName(last) + " -> " + screenName(game.state));
      last = game.state;
    }
    ended = before == 3;
  }
  machine.keepFrames = true;
  game.onTimerTick();  // the title again
  r.finalState = game.state;
  r.finalLives = game.lives;
  r.finalPoints = game.points;
  r.finalHash = frameHash(machine.lastFrame);
  return r;
}

// The transcript's events, each with its line in the file; '#' starts a comment line.
std::vector<std::pair<int, std::string>> readTranscript() {
  std::vector<std::pair<int, std::string>> events;
  std::ifstream file(QUORVANE_REPLAY_TRANSCRIPT);
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    if (!line.empty() && line[0] != '#') events.emplace_back(number, line);
  }
  return events;
}

void writeTranscript(const std::vector<std::string>& events) {
  std::ofstream file(QUORVANE_REPLAY_TRANSCRIPT, std::ios::trunc);
  file << "# The scripted game of tests/unit/replay_test.cpp, tick by tick: each screen change,\n"
          "# each change of lives or points, and what the game-over screen shows. Written by\n"
          "# the test itself when QUORVANE_UPDATE_TRANSCRIPT=1 is set.\n";
  for (const std::string& event : events) file << event << '\n';
  ASSERT_TRUE(file.good()) << "cannot write " << QUORVANE_REPLAY_TRANSCRIPT;
}

// Whether the run's events are the transcript's; names the first line that differs.
::testing::AssertionResult matchesTranscript(const std::vector<std::string>& events) {
  const auto expected = readTranscript();
  if (expected.empty()) {
    return ::testing::AssertionFailure() << "no transcript in " << QUORVANE_REPLAY_TRANSCRIPT
                                         << "; write it with QUORVANE_UPDATE_TRANSCRIPT=1";
  }
  const std::size_t count = std::max(expected.size(), events.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::string want = i < expected.size() ? expected[i].second : "(the transcript ends)";
    const std::string got = i < events.size() ? events[i] : "(the replay ends)";
    if (want == got) continue;
    const int line = i < expected.size() ? expected[i].first : expected.back().first + 1;
    return ::testing::AssertionFailure()
           << "the replay leaves its transcript at " << QUORVANE_REPLAY_TRANSCRIPT << ":" << line
           << "\n  transcript: " << want << "\n  this run:   " << got
           << "\nIf the game is meant to play differently now, run the test with "
              "QUORVANE_UPDATE_TRANSCRIPT=1 to write the transcript afresh, and check its diff.";
  }
  return ::testing::AssertionSuccess();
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

  const char* update = std::getenv("QUORVANE_UPDATE_TRANSCRIPT");
  if (update != nullptr && std::string(update) == "1") {
    writeTranscript(first.transcript);
  } else {
    EXPECT_TRUE(matchesTranscript(first.transcript));
  }

  const Replay second = play();
  EXPECT_EQ(second.transitions, first.transitions);
  EXPECT_EQ(second.pointsAtGameOver, first.pointsAtGameOver);
  EXPECT_EQ(second.livesAtGameOver, first.livesAtGameOver);
  EXPECT_EQ(second.ticks, first.ticks);
  EXPECT_TRUE(matchesTranscript(second.transcript));
}

}  // namespace
}  // namespace quorvane::testing
