// Key states from SDL key events, answered in the asynchronous key-state form.
#include "platform/sdl/KeyStates.h"

#include "platform/Machine.h"

namespace quorvane::sdl {

// Matches by keycode, the key's meaning in the layout, not its position; Enter on the keypad
// counts as Return.
std::optional<std::int32_t> virtualKeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return vk::kLeft;
    case SDLK_RIGHT:
      return vk::kRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return vk::kReturn;
    case SDLK_SPACE:
      return vk::kSpace;
    case SDLK_a:
      return vk::kA;
    case SDLK_ESCAPE:
      return vk::kEscape;
    default:
      return std::nullopt;
  }
}

void KeyStates::keyDown(SDL_Keycode key, bool repeat) {
  const auto code = virtualKeyFor(key);
  // Auto-repeats are dropped so that a held key, once queried, does not report a new press.
  if (!code || repeat) {
    return;
  }
  State& state = states_[static_cast<std::size_t>(*code)];
  state.down = true;
  state.pressedSinceQuery = true;
}

void KeyStates::keyUp(SDL_Keycode key) {
  if (const auto code = virtualKeyFor(key)) {
    // pressedSinceQuery is left set, so a press and release between two queries still reports bit
    // 0.
    states_[static_cast<std::size_t>(*code)].down = false;
  }
}

void KeyStates::focusLost() {
  for (State& state : states_) {
    state.down = false;
  }
}

std::int16_t KeyStates::query(std::int32_t virtualKey) {
  // Codes outside the table answer 0 and touch no state.
  if (virtualKey < 0 || static_cast<std::size_t>(virtualKey) >= kKeyCodes) {
    return 0;
  }
  State& state = states_[static_cast<std::size_t>(virtualKey)];
  int answer = 0;
  if (state.down) {
    answer |= 0x8000;
  }
  if (state.pressedSinceQuery) {
    answer |= 0x0001;
  }
  // The press is taken by this query: press and hold, then query gives 0x8001 (-32767 as int16),
  // and querying again while held gives 0x8000.
  state.pressedSinceQuery = false;
  return static_cast<std::int16_t>(answer);
}

}  // namespace quorvane::sdl
