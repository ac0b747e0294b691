// Catches: the catch box, scoring by kind, sounds, the bottom line and the end of a game.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"

namespace quorvane::testing {
namespace {

// Block kinds with no position; at() copies one and places it.
constexpr Block kGood{0, 0, 1, true, false};
constexpr Block kBad{0, 0, 1, false, false};
constexpr Block kExtra{0, 0, 1, true, true};

Block at(Block kind, std::int16_t x, std::int16_t y) {
  kind.x = x;
  kind.y = y;
  return kind;
}

class Catches : public GameTest {
 protected:
  // Every block starts parked at (700, 50), out of the player's reach and far above the bottom
  // line, so each test sees only the blocks it places; sounds from the start of play are cleared.
  void SetUp() override {
    startPlaying();
    for (auto& b : game.blocks) b = at(kGood, 700, 50);  // out of reach, far from the bottom
    game.playerX = 50;
    machine.sounds.clear();
  }
  // Collects the file names of the sounds played, in order, and requires each one to be played
  // with flags 1.
  std::vector<std::string> soundFiles() const {
    std::vector<std::string> files;
    for (const auto& [file, flags] : machine.sounds) {
      EXPECT_EQ(flags, 1);
      files.push_back(file);
    }
    return files;
  }
};

struct BoxCase {
  std::int16_t x, y;
  bool caught;
};

class CatchBox : public Catches, public ::testing::WithParamInterface<BoxCase> {};

// The player stands at (50, 478), and the cases pin the box edges: a block at x 39 to 67 is caught
// while 38 or 68 misses, and at y 467 it is caught while 466 misses.
TEST_P(CatchBox, CatchesWhenTheBoxesShareAPixel) {
  const BoxCase c = GetParam();
  game.blocks[10] = at(kGood, c.x, c.y);
  game.checkCatches();
  EXPECT_EQ(game.points, c.caught ? 5 : 0);
  EXPECT_EQ(machine.sounds.size(), c.caught ? 1u : 0u);
  if (c.caught) {
    // A caught block is replaced near the top of the field.
    EXPECT_LE(game.blocks[10].y, 100);
  }
}

// "X39Y480Caught": where the block stands, the player at (50, 478), and whether it is caught.
std::string boxCaseName(const ::testing::TestParamInfo<BoxCase>& info) {
  const BoxCase& c = info.param;
  std::string name = "X";
  name += std::to_string(c.x) + "Y" + std::to_string(c.y) + (c.caught ? "Caught" : "Missed");
  return name;
}

INSTANTIATE_TEST_SUITE_P(Catches, CatchBox,
                         ::testing::Values(BoxCase{38, 480, false}, BoxCase{39, 480, true},
                                           BoxCase{67, 480, true}, BoxCase{68, 480, false},
                                           BoxCase{50, 466, false}, BoxCase{50, 467, true},
                                           BoxCase{50, 489, true}, BoxCase{39, 467, true},
                                           BoxCase{68, 467, false}),
                         boxCaseName);

// Columns 798 to 800 are never caught, even with the player at 780; at y 490 such a block drops
// past the bottom line with no sound and no life lost. Column 797 is caught and costs a life.
TEST_F(Catches, BlocksAtTheRightEdgeAreNeverCaughtAndFallPastSilently) {
  game.playerX = 780;
  for (std::int16_t x : {798, 799, 800}) {
    game.blocks[3] = at(kBad, x, 480);
    game.checkCatches();
    EXPECT_EQ(game.blocks[3].x, x);
    game.blocks[3] = at(kBad, x, 490);
    game.checkCatches();
    EXPECT_LE(game.blocks[3].y, 100) << x;
  }
  game.blocks[3] = at(kBad, 797, 480);  // the last column the player reaches
  game.checkCatches();
  EXPECT_EQ(game.lives, 2);
  // The sound name is the machine's folder followed by the backslash-led file name as written.
  EXPECT_EQ(soundFiles(), (std::vector<std::string>{"/opt/quorvane\\fart.wav"}));
}

// At y 492 the block is both in the catch box and past the bottom line; the catch wins, and the
// block is replaced once, which takes at most five draws.
TEST_F(Catches, TheCatchComesBeforeTheBottomLine) {
  game.blocks[5] = at(kGood, 50, 492);
  const auto draws = game.random().draws();
  game.checkCatches();
  EXPECT_EQ(game.points, 5);
  EXPECT_EQ(machine.sounds.size(), 1u);
  EXPECT_LE(game.blocks[5].y, 100);
  EXPECT_LE(game.random().draws() - draws, 5u);  // replaced once, not twice
}

// The bottom line lies between 489 and 490: the block at 490 is replaced and the one at 489 stays,
// and neither costs a life, scores or plays a sound.
TEST_F(Catches, ABlockReachingTheBottomUncaughtCostsNothing) {
  game.blocks[5] = at(kBad, 300, 490);
  game.blocks[6] = at(kGood, 400, 489);
  game.checkCatches();
  EXPECT_LE(game.blocks[5].y, 100);
  EXPECT_EQ(game.blocks[6].y, 489);
  EXPECT_EQ(game.lives, 3);
  EXPECT_EQ(game.points, 0);
  EXPECT_TRUE(machine.sounds.empty());
}

struct KindCase {
  std::string name;
  Block kind;
  std::int16_t lives, points;
  std::string sound;
};

class CatchKinds : public Catches, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CatchKinds, ScoreAndSoundByKind) {
  const KindCase& c = GetParam();
  // A different folder shows that the sound path is built from machine.folder.
  machine.folder = "/home/pelaaja/peli";
  game.blocks[0] = at(c.kind, 45, 470);
  game.checkCatches();
  EXPECT_EQ(game.lives, c.lives);
  EXPECT_EQ(game.points, c.points);
  EXPECT_EQ(soundFiles(), std::vector<std::string>{"/home/pelaaja/peli" + c.sound});
  EXPECT_EQ(game.state, screen::kPlaying);
}

// A good catch adds 5 points and a bad one takes a life; an extra block adds a life whatever its
// good flag. Each kind has its own sound.
INSTANTIATE_TEST_SUITE_P(Catches, CatchKinds,
                         ::testing::Values(KindCase{"Good", kGood, 3, 5, "\\blip.wav"},
                                           KindCase{"Bad", kBad, 2, 0, "\\fart.wav"},
                                           KindCase{"ExtraAlsoGood", kExtra, 4, 0,
                                                    "\\jokedrum.wav"},
                                           KindCase{"ExtraNotGood", Block{0, 0, 1, false, true}, 4,
                                                    0, "\\jokedrum.wav"}),
                         [](const auto& info) { return info.param.name; });

// Blocks 2 and 9 are both in the box, and the bad one's sound comes first, so catches are handled
// in index order.
TEST_F(Catches, TwoCatchesInOneCallAreBothMadeInIndexOrder) {
  game.blocks[2] = at(kBad, 50, 480);
  game.blocks[9] = at(kGood, 55, 470);
  game.checkCatches();
  EXPECT_EQ(game.lives, 2);
  EXPECT_EQ(game.points, 5);
  EXPECT_EQ(soundFiles(),
            (std::vector<std::string>{"/opt/quorvane\\fart.wav", "/opt/quorvane\\blip.wav"}));
}

struct EndCase {
  std::string name;
  std::int16_t livesBefore;
  Block later;  // caught after the bad block, in the same call
  std::int16_t livesAfter, state;
};

class GameOver : public Catches, public ::testing::WithParamInterface<EndCase> {};

// The game ends only when a bad catch brings lives to exactly 0, and the later catch in the same
// call still counts. From 1 life, bad then extra goes 1 → 0 → 1 and the game stays over; from 0
// lives the bad catch goes to −1, not 0, so play goes on.
TEST_P(GameOver, ComesWhenABadCatchLeavesExactlyNoLives) {
  const EndCase& c = GetParam();
  game.lives = c.livesBefore;
  game.blocks[1] = at(kBad, 50, 480);
  game.blocks[2] = at(c.later, 52, 480);
  game.checkCatches();
  EXPECT_EQ(game.lives, c.livesAfter);
  EXPECT_EQ(game.state, c.state);
  EXPECT_EQ(machine.sounds.size(), 2u);  // the loop goes on after the game ends
}

INSTANTIATE_TEST_SUITE_P(
    Catches, GameOver,
    ::testing::Values(EndCase{"LastLifeThenBad", 1, kBad, -1, screen::kGameOver},
                      EndCase{"LastLifeThenExtra", 1, kExtra, 1, screen::kGameOver},
                      EndCase{"LastLifeThenGood", 1, kGood, 0, screen::kGameOver},
                      EndCase{"TwoLivesTwoBad", 2, kBad, 0, screen::kGameOver},
                      EndCase{"ThreeLivesTwoBad", 3, kBad, 1, screen::kPlaying},
                      EndCase{"NoLivesLeftAlready", 0, kGood, -1, screen::kPlaying}),
    [](const auto& info) { return info.param.name; });

struct LimitCase {
  std::string name;
  Block kind;
  std::int16_t lives, points;
  std::int16_t livesAfter, pointsAfter;
};

class SixteenBitLimits : public Catches, public ::testing::WithParamInterface<LimitCase> {};

// Points and lives are 16-bit: 32765 + 5 would pass 32767, so the points stay put, while 32760 + 5
// = 32765 fits. Lives hold at 32767 and −32768 the same way, and the sound and replacement still
// happen.
TEST_P(SixteenBitLimits, HoldTheValueAndCarryOutTheRestOfTheCatch) {
  const LimitCase& c = GetParam();
  game.lives = c.lives;
  game.points = c.points;
  game.blocks[0] = at(c.kind, 50, 480);
  game.checkCatches();
  EXPECT_EQ(game.lives, c.livesAfter);
  EXPECT_EQ(game.points, c.pointsAfter);
  EXPECT_EQ(machine.sounds.size(), 1u);
  EXPECT_LE(game.blocks[0].y, 100);
  EXPECT_EQ(game.state, screen::kPlaying);
}

INSTANTIATE_TEST_SUITE_P(
    Catches, SixteenBitLimits,
    ::testing::Values(LimitCase{"PointsAtTheTop", kGood, 3, 32765, 3, 32765},
                      LimitCase{"PointsReachTheTop", kGood, 3, 32760, 3, 32765},
                      LimitCase{"LivesAtTheTop", kExtra, 32767, 0, 32767, 0},
                      LimitCase{"LivesAtTheBottom", kBad, -32768, 0, -32768, 0}),
    [](const auto& info) { return info.param.name; });

// The tick that ends the game still sets the state to game over; the next tick shows one frame and
// sleeps 6000 before going to the title screen.
TEST_F(Catches, AGameEndedInATickStillShowsThePlayingScreenThenGameOver) {
  game.lives = 1;
  game.blocks[0] = at(kBad, 50, 470);
  tick();
  EXPECT_EQ(game.state, screen::kGameOver);
  const auto frames = machine.framesShown;
  machine.calls.clear();
  tick();
  EXPECT_EQ(machine.framesShown, frames + 1);
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"frame", "sleep 6000"}));
  EXPECT_EQ(game.state, screen::kTitle);
}

}  // namespace
}  // namespace quorvane::testing
