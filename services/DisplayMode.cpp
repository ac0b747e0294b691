// Switching the display to the game's 800 x 600, 16-bit, 75-Hz mode and putting it back.
#include "services/Module1.h"

namespace quorvane {

void Module1::setGameDisplayMode() {
  savedMode.dmSize = 124;
  savedMode.dmDriverExtra = 0;
  machine_.queryDisplayMode(savedMode);

  DisplayMode gameMode = savedMode;
  gameMode.dmPelsWidth = 800;
  gameMode.dmPelsHeight = 600;
  gameMode.dmBitsPerPel = 16;
  gameMode.dmDisplayFrequency = 75;

  modeChanged = 0;
  if (machine_.changeDisplayMode(gameMode, kCdsFullscreen) != kDispChangeSuccessful) return;
  machine_.changeDisplayMode(gameMode, kCdsUpdateRegistry);
  modeChanged = -1;
}

void Module1::restoreDisplayMode() {
  if (modeChanged != -1) return;
  machine_.changeDisplayMode(savedMode, kCdsUpdateRegistry);
}

}  // namespace quorvane
