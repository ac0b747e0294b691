// Switching the display to the game's 800 x 600, 16-bit, 75-Hz mode and putting it back.
#include "services/Services.h"

namespace quorvane {

void Services::setGameDisplayMode() {
  savedMode.dmSize = 124;
  savedMode.dmDriverExtra = 0;
  machine_.queryDisplayMode(savedMode);

  DisplayMode gameMode = savedMode;
  gameMode.dmPelsWidth = 800;
  gameMode.dmPelsHeight = 600;
  gameMode.dmBitsPerPel = 16;
  gameMode.dmDisplayFrequency = 75;

  modeChanged = false;
  if (machine_.changeDisplayMode(gameMode, kCdsFullscreen) != kDispChangeSuccessful) return;
  machine_.changeDisplayMode(gameMode, kCdsUpdateRegistry);
  modeChanged = true;
}

void Services::restoreDisplayMode() {
  if (!modeChanged) return;
  machine_.changeDisplayMode(savedMode, kCdsUpdateRegistry);
}

}  // namespace quorvane
