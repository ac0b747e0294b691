// Key states of the real SDL machine, fed with SDL key and window events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackendSupport.h"

namespace quorvane::sdl {
namespace {

using testing::makeMachine;
using testing::pushKey;
using testing::pushWindowEvent;

// The bits the tests expect in a key state: kDown while the key is held, kPressed when it went
// down since that key's last query.
constexpr std::uint16_t kDown = 0x8000;
constexpr std::uint16_t kPressed = 0x0001;

std::uint16_t stateOf(SdlMachine& machine, std::int32_t key) {
  // Read as unsigned so the down bit compares equal to 0x8000 instead of making the 16-bit value
  // negative.
  return static_cast<std::uint16_t>(machine.getAsyncKeyState(key));
}

struct KeyMapping {
  const char* name;
  SDL_Keycode sdlKey;
  std::int32_t gameKey;
};

class SdlKeysMapping : public ::testing::TestWithParam<KeyMapping> {};

TEST_P(SdlKeysMapping, KeyEventReachesItsGameKeyOnly) {
  const KeyMapping mapping = GetParam();
  auto machine = makeMachine();
  pushKey(machine->windowId(), mapping.sdlKey, true);
  machine->takeEvents();
  // Every game key is checked, so a mapping that also set another key's state fails.
  const std::vector<std::int32_t> gameKeys{vk::kLeft,  vk::kRight, vk::kReturn,
                                           vk::kSpace, vk::kA,     vk::kEscape};
  for (const std::int32_t key : gameKeys) {
    EXPECT_EQ(stateOf(*machine, key), key == mapping.gameKey ? kDown | kPressed : 0)
        << "game key " << key;
  }
}

// Keypad Enter is the one SDL key here that shares its game key with another, Return.
INSTANTIATE_TEST_SUITE_P(Keys, SdlKeysMapping,
                         ::testing::Values(KeyMapping{"Left", SDLK_LEFT, vk::kLeft},
                                           KeyMapping{"Right", SDLK_RIGHT, vk::kRight},
                                           KeyMapping{"Return", SDLK_RETURN, vk::kReturn},
                                           KeyMapping{"KeypadEnter", SDLK_KP_ENTER, vk::kReturn},
                                           KeyMapping{"Space", SDLK_SPACE, vk::kSpace},
                                           KeyMapping{"A", SDLK_a, vk::kA},
                                           KeyMapping{"Escape", SDLK_ESCAPE, vk::kEscape}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SdlKeys, OtherKeysAndOtherWindowsAreIgnored) {
  auto machine = makeMachine();
  for (const SDL_Keycode key : {SDLK_b, SDLK_UP, SDLK_DOWN, SDLK_LSHIFT, SDLK_KP_4}) {
    pushKey(machine->windowId(), key, true);
  }
  // An id 1000 past the machine's window is not its window, so this Space must not count.
  pushKey(machine->windowId() + 1000, SDLK_SPACE, true);
  machine->takeEvents();
  // All 256 codes are checked, not only the six game keys, so none of the ignored keys may land
  // anywhere.
  for (std::int32_t key = 0; key < 256; ++key) {
    EXPECT_EQ(stateOf(*machine, key), 0) << "game key " << key;
  }
}

// One key's events between queries, and the answers of two queries in a row.
struct KeySequence {
  const char* name;
  std::vector<bool> events;  // true: key down, false: key up
  std::uint16_t firstQuery;
  std::uint16_t secondQuery;
};

class SdlKeysSequence : public ::testing::TestWithParam<KeySequence> {};

TEST_P(SdlKeysSequence, QueriesReportDownAndPressesSinceLastQuery) {
  const KeySequence& sequence = GetParam();
  auto machine = makeMachine();
  for (const bool down : sequence.events) {
    pushKey(machine->windowId(), SDLK_SPACE, down);
  }
  machine->takeEvents();
  EXPECT_EQ(stateOf(*machine, vk::kSpace), sequence.firstQuery);
  EXPECT_EQ(stateOf(*machine, vk::kSpace), sequence.secondQuery);
}

// Two presses before one query still give just kPressed: the press is a flag, not a count, and the
// query clears it, so the second query shows only whether the key is still down.
INSTANTIATE_TEST_SUITE_P(
    Keys, SdlKeysSequence,
    ::testing::Values(
        KeySequence{"Untouched", {}, 0, 0},
        KeySequence{"HeldDown", {true}, kDown | kPressed, kDown},
        KeySequence{"PressedAndReleased", {true, false}, kPressed, 0},
        KeySequence{"TwoPressesCountOnce", {true, false, true, false}, kPressed, 0},
        KeySequence{"ReleasedThenPressedAgain", {true, false, true}, kDown | kPressed, kDown}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlKeys, RepeatsAddNoPresses) {
  auto machine = makeMachine();
  pushKey(machine->windowId(), SDLK_LEFT, true);
  machine->takeEvents();
  ASSERT_EQ(stateOf(*machine, vk::kLeft), kDown | kPressed);
  for (int i = 0; i < 3; ++i) {
    // Repeat events come while the key is held; after the first query took the press, they must
    // not set it again.
    pushKey(machine->windowId(), SDLK_LEFT, true, true);
  }
  machine->takeEvents();
  EXPECT_EQ(stateOf(*machine, vk::kLeft), kDown);
}

TEST(SdlKeys, FocusLostClearsDownButKeepsPresses) {
  auto machine = makeMachine();
  pushKey(machine->windowId(), SDLK_RIGHT, true);
  pushKey(machine->windowId(), SDLK_a, true);
  machine->takeEvents();
  ASSERT_EQ(stateOf(*machine, vk::kA), kDown | kPressed);
  pushWindowEvent(machine->windowId(), SDL_WINDOWEVENT_FOCUS_LOST);
  machine->takeEvents();
  // Right's press is still unread, so focus loss leaves its kPressed; A's press was taken by the
  // ASSERT query, so A reads 0.
  EXPECT_EQ(stateOf(*machine, vk::kRight), kPressed);
  EXPECT_EQ(stateOf(*machine, vk::kA), 0);
  // The query above took Right's press, and focus loss had already cleared its down bit.
  EXPECT_EQ(stateOf(*machine, vk::kRight), 0);
}

TEST(SdlKeys, QueryTakesOnlyThatKeysPress) {
  auto machine = makeMachine();
  pushKey(machine->windowId(), SDLK_RETURN, true);
  pushKey(machine->windowId(), SDLK_RETURN, false);
  pushKey(machine->windowId(), SDLK_ESCAPE, true);
  pushKey(machine->windowId(), SDLK_ESCAPE, false);
  machine->takeEvents();
  EXPECT_EQ(stateOf(*machine, vk::kReturn), kPressed);
  EXPECT_EQ(stateOf(*machine, vk::kReturn), 0);
  // Reading Return twice did not clear Escape's press.
  EXPECT_EQ(stateOf(*machine, vk::kEscape), kPressed);
}

}  // namespace
}  // namespace quorvane::sdl
