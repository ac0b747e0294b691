// The keys: polled once a tick on the title, help and playing screens; Esc quits from any of them.
#include "game/Game.h"

namespace quorvane {

void Game::readKeys() {
  const auto counts = [this](std::int32_t key) { return machine_.getAsyncKeyState(key) != 0; };

  if (state == screen::kPlaying) {
    if (counts(vk::kRight) && playerX < kPlayerRightBound) ++playerX;
    if (counts(vk::kLeft) && playerX > 0) --playerX;
  }
  if (state == screen::kTitle) {
    if (counts(vk::kReturn)) state = screen::kPlaying;
    // Space is asked right after Enter, so Enter and Space together open the help screen.
    if (counts(vk::kSpace)) state = screen::kHelp;
  }
  if (state == screen::kHelp) {
    if (counts(vk::kA)) state = screen::kTitle;
  }
  if (counts(vk::kEscape)) {
    services_.restoreDisplayMode();
    services_.setCursorVisible(-1);
    machine_.endProgram();
  }
}

}  // namespace quorvane
