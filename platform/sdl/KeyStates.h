// The game's keys as the SDL key events report them: down now, and pressed since last asked.
#pragma once

#include <SDL_keycode.h>

#include <array>
#include <cstdint>
#include <optional>

namespace quorvane::sdl {

// The game's key code for an SDL key (by its meaning in the current layout), if the game
// polls that key.
std::optional<std::int32_t> virtualKeyFor(SDL_Keycode key);

class KeyStates {
 public:
  // A key went down; auto-repeats of a held key are no new presses.
  void keyDown(SDL_Keycode key, bool repeat);
  void keyUp(SDL_Keycode key);
  // The window lost the keyboard: no key counts as down any more; presses stay recorded.
  void focusLost();
  // 0x8000 when the key is down now, bit 0 when it was pressed since the previous query of
  // this key; the query takes that press.
  std::int16_t query(std::int32_t virtualKey);

 private:
  struct State {
    bool down = false;
    bool pressedSinceQuery = false;
  };
  static constexpr std::size_t kKeyCodes = 256;

  std::array<State, kKeyCodes> states_{};
};

}  // namespace quorvane::sdl
