// Screen, sound and display services: back buffer, sprites, text, frame copy, cursor, pause,
// sound and display mode. Works on the window's surfaces; never calls the game.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DisplayMode.h"
#include "platform/Fonts.h"
#include "platform/Machine.h"
#include "platform/Surfaces.h"

namespace quorvane {

// The sprite pictures drawSprite can draw; the mask of each is the picture after it.
namespace sprite {
inline constexpr std::int16_t kPlayer = 0;
inline constexpr std::int16_t kBadBlock = 2;
inline constexpr std::int16_t kGoodBlock = 4;
inline constexpr std::int16_t kExtraBlock = 6;
}  // namespace sprite

class Services {
 public:
  Services(Surfaces& surfaces, Machine& machine, Fonts& fonts)
      : surfaces_(surfaces), machine_(machine), fonts_(fonts) {}

  // Back buffer, sprites and frame copy.
  void clearBuffer();
  void drawSprite(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                  std::int16_t sprite);
  void flipFrame();

  // Text on the back buffer.
  void printText(const std::string& text, std::int16_t x, std::int16_t y);
  void setFontName(const std::string& name);
  void setFontSize(double size);
  void setForeColor(std::int32_t color);

  // Cursor, pause and sound.
  void setCursorVisible(std::int16_t flag);
  void pause(std::int32_t milliseconds);
  void playSound(const std::string& file, std::int16_t flags);

  // Display mode.
  void setGameDisplayMode();
  void restoreDisplayMode();

  DisplayMode savedMode;     // the mode in force at start-up
  bool modeChanged = false;  // once the game's mode was applied

 private:
  Surfaces& surfaces_;
  Machine& machine_;
  Fonts& fonts_;
};

}  // namespace quorvane
