// The keys: screen changes on the title and help screens, moving the player, Esc, and
// presses made while nobody asks for the key.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"

namespace quorvane::testing {
namespace {

struct TitleKeys {
  std::string name;
  std::set<std::int32_t> keys;
  std::int16_t endState;
  std::vector<std::int32_t> queried;
};

class TitleCombinations : public GameTest, public ::testing::WithParamInterface<TitleKeys> {};

// Only one tick is run, so each case shows which key wins when several are held. In "EnterSpace",
// Space beats Enter and opens help. In "SpaceA", A held alongside Space keeps the title. In
// "EnterA", A is never queried, so Enter alone decides.
TEST_P(TitleCombinations, EndInTheirScreenAndStillDrawTheTitle) {
  const TitleKeys& c = GetParam();
  load();
  // The keys reported as held for every query during the coming tick.
  machine.down = c.keys;
  const auto before = machine.framesShown;
  // tick() returns false while the program keeps running; only the Esc cases below see true.
  EXPECT_FALSE(tick());
  EXPECT_EQ(game.state, c.endState);
  // The query order shows the branching: A is asked for only after Space was seen, and Escape is
  // always asked for last.
  EXPECT_EQ(machine.keyQueries, c.queried);
  // Exactly one frame is shown even on the tick that changes screen.
  EXPECT_EQ(machine.framesShown, before + 1);
}

using namespace vk;
// The lambda names each case from its name field, so those names must be unique and usable as test
// names.
INSTANTIATE_TEST_SUITE_P(
    Keys, TitleCombinations,
    ::testing::Values(
        TitleKeys{"None", {}, screen::kTitle, {kReturn, kSpace, kEscape}},
        TitleKeys{"Enter", {kReturn}, screen::kPlaying, {kReturn, kSpace, kEscape}},
        TitleKeys{"Space", {kSpace}, screen::kHelp, {kReturn, kSpace, kA, kEscape}},
        TitleKeys{"EnterSpace", {kReturn, kSpace}, screen::kHelp, {kReturn, kSpace, kA, kEscape}},
        TitleKeys{"SpaceA", {kSpace, kA}, screen::kTitle, {kReturn, kSpace, kA, kEscape}},
        TitleKeys{
            "EnterSpaceA", {kReturn, kSpace, kA}, screen::kTitle, {kReturn, kSpace, kA, kEscape}},
        TitleKeys{"EnterA", {kReturn, kA}, screen::kPlaying, {kReturn, kSpace, kEscape}},
        TitleKeys{"LeftRight", {kLeft, kRight}, screen::kTitle, {kReturn, kSpace, kEscape}}),
    [](const auto& info) { return info.param.name; });

// Each help tick asks for A and then Escape. The first tick, with nothing pressed, stays on help;
// the second sees A and returns. That gives the four queries checked at the end.
TEST_F(GameTest, OnTheHelpScreenAReturnsToTheTitle) {
  load();
  game.state = screen::kHelp;
  tick();
  EXPECT_EQ(game.state, screen::kHelp);
  machine.pressed.insert(kA);
  tick();
  EXPECT_EQ(game.state, screen::kTitle);
  EXPECT_EQ(machine.keyQueries, (std::vector<std::int32_t>{kA, kEscape, kA, kEscape}));
}

// The name a key goes by in the names of the cases.
std::string keyName(std::int32_t key) {
  // Keys outside this list fall through to a generic name, e.g. key 7 gives "Key7".
  switch (key) {
    case kLeft:
      return "Left";
    case kRight:
      return "Right";
    case kReturn:
      return "Enter";
    case kSpace:
      return "Space";
    case kA:
      return "A";
    case kEscape:
      return "Escape";
  }
  std::string other = "Key";
  other += std::to_string(key);
  return other;
}

// One steering case: the player's x before a playing tick, the keys held, and the x expected after
// it.
struct Steering {
  std::int16_t from;
  std::set<std::int32_t> keys;
  std::int16_t to;
};

class PlayerSteering : public GameTest, public ::testing::WithParamInterface<Steering> {};

TEST_P(PlayerSteering, MovesAPixelATickWithinTheField) {
  const Steering& c = GetParam();
  startPlaying();
  for (auto& b : game.blocks) b = {400, 1, 1, true, false};  // nothing to catch
  game.playerX = c.from;
  // Drops the queries made by startPlaying's ticks, so only this tick's queries are compared.
  machine.keyQueries.clear();
  machine.down = c.keys;
  tick();
  EXPECT_EQ(game.playerX, c.to);
  // Right is asked before Left on every playing tick, whichever keys are held.
  EXPECT_EQ(machine.keyQueries, (std::vector<std::int32_t>{kRight, kLeft, kEscape}));
}

// "From780LeftRightTo779": where the player stands, the keys held, where it ends.
std::string steeringName(const ::testing::TestParamInfo<Steering>& info) {
  const Steering& c = info.param;
  std::string name = "From";
  name += std::to_string(c.from);
  // The keys come from a std::set, so their names follow ascending key-code order, not the order
  // they were written in the case.
  for (const std::int32_t key : c.keys) name += keyName(key);
  return name + "To" + std::to_string(c.to);
}

// The cases show x kept within 0 to 780. Both arrows cancel mid-field (400 stays 400), yet at 780
// holding both moves back to 779. At 0, Left alone or both arrows stay at 0. Next to each edge a
// single step lands exactly on it (779 to 780, 1 to 0).
INSTANTIATE_TEST_SUITE_P(Keys, PlayerSteering,
                         ::testing::Values(Steering{400, {kRight}, 401},
                                           Steering{400, {kLeft}, 399},
                                           Steering{400, {kLeft, kRight}, 400},
                                           Steering{780, {kRight}, 780},
                                           Steering{780, {kLeft, kRight}, 779},
                                           Steering{0, {kLeft}, 0}, Steering{0, {kLeft, kRight}, 0},
                                           Steering{779, {kRight}, 780}, Steering{1, {kLeft}, 0}),
                         steeringName);

// An Esc press on the title calls the display change, then shows the cursor, then ends, and shows
// no frame for that tick.
TEST_F(GameTest, EscRestoresTheDisplayShowsTheCursorAndEndsAfterTheClear) {
  load();
  tick();
  const auto shown = machine.framesShown;
  game.surfaces.backBuffer.setPixel(5, 5, 0x123456);  // the clear must still run first
  machine.calls.clear();
  machine.pressed.insert(kEscape);
  EXPECT_TRUE(tick());
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"change 1", "cursor 1", "end"}));
  // The display is changed back to the mode saved by the services.
  EXPECT_EQ(machine.changes.back().first, game.services().savedMode);
  EXPECT_EQ(machine.framesShown, shown);
  // The pixel set above is gone, so the back buffer was cleared to its picture on the Esc tick
  // before the game ended.
  EXPECT_EQ(backBuffer().image(), backBuffer().picture());
  // Over the whole run: one hide at start-up and one show before the end.
  EXPECT_EQ(machine.cursorCalls, (std::vector<std::int32_t>{0, 1}));
}

TEST_F(GameTest, EscWithoutAGameModeLeavesTheDisplayAlone) {
  // The display change fails at start-up, so Esc has no mode to restore and skips the "change"
  // call.
  machine.changeResult = kDispChangeBadMode;
  load();
  machine.calls.clear();
  machine.down = {kEscape};
  EXPECT_TRUE(tick());
  EXPECT_EQ(machine.calls, (std::vector<std::string>{"cursor 1", "end"}));
}

TEST_F(GameTest, EscEndsThePlayingAndHelpScreensToo) {
  for (std::int16_t state : {screen::kPlaying, screen::kHelp}) {
    // Reloading for each screen starts both runs from a fresh game.
    load();
    game.state = state;
    machine.down = {kEscape};
    EXPECT_TRUE(tick()) << state;
  }
}

TEST_F(GameTest, SpacePressedDuringPlayOpensHelpRightAfterTheGameOver) {
  startPlaying();
  // The press stays pending because the playing tick never queries Space. The game-over tick does
  // not query it either, so the first title tick is the one that consumes it.
  machine.pressed.insert(kSpace);
  tick();  // playing: Space is not asked for
  game.state = screen::kGameOver;
  tick();  // game over, then title
  ASSERT_EQ(game.state, screen::kTitle);
  tick();
  EXPECT_EQ(game.state, screen::kHelp);
}

// One pause case: the key pressed while the game-over tick sleeps, whether the next tick ends the
// program, and the screen expected if it does not.
struct DuringPause {
  std::int32_t key;
  bool ends;
  std::int16_t after;
};

class KeysDuringThePause : public GameTest, public ::testing::WithParamInterface<DuringPause> {};

TEST_P(KeysDuringThePause, AreSeenByTheFirstTitleTick) {
  const DuringPause c = GetParam();
  load();
  game.state = screen::kGameOver;
  // The hook fires during the game-over tick's sleep, so the press lands after that tick has read
  // its keys.
  machine.onSleep = [&](std::int32_t) { machine.pressed.insert(c.key); };
  EXPECT_FALSE(tick());  // the game-over tick reads no key, Esc included
  EXPECT_EQ(game.state, screen::kTitle);
  const auto frames = machine.framesShown;
  EXPECT_EQ(tick(), c.ends);
  EXPECT_EQ(machine.framesShown, frames + (c.ends ? 0 : 1));  // that tick still draws the title
  if (!c.ends) {
    EXPECT_EQ(game.state, c.after);
  }
}

// The 0 given for Escape is never compared, because the state check is skipped when the tick ends
// the program.
INSTANTIATE_TEST_SUITE_P(Keys, KeysDuringThePause,
                         ::testing::Values(DuringPause{kReturn, false, screen::kPlaying},
                                           DuringPause{kEscape, true, 0},
                                           DuringPause{kSpace, false, screen::kHelp}),
                         [](const auto& info) { return keyName(info.param.key); });

TEST_F(GameTest, AnEarlierPressOfAMakesTheNextSpaceComeStraightBack) {
  load();
  // The A press stays pending, because the title queries A only after it sees Space.
  machine.pressed.insert(kA);
  tick();  // A is not asked for on the title without Space
  machine.pressed.insert(kSpace);
  // This Space makes the title query A, which consumes the stale press and keeps the title, as in
  // the "SpaceA" case.
  tick();
  EXPECT_EQ(game.state, screen::kTitle);
  machine.pressed.insert(kSpace);
  tick();
  EXPECT_EQ(game.state, screen::kHelp);
}

TEST_F(GameTest, ArrowsPressedOnTheTitleMoveThePlayerOnTheFirstPlayingTick) {
  load();
  // Right is not queried on the title, so the press carries over into play.
  machine.pressed.insert(kRight);
  tick();
  machine.pressed.insert(kReturn);
  tick();
  ASSERT_EQ(game.state, screen::kPlaying);
  // The tick that enters play does not move the player; the pending Right press is first applied
  // on the next tick, taking x from 50 to 51.
  EXPECT_EQ(game.playerX, 50);
  tick();
  EXPECT_EQ(game.playerX, 51);
}

}  // namespace
}  // namespace quorvane::testing
