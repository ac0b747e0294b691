// Screen, sound and display services: back buffer, sprites, text, frame copy, cursor, pause,
// sound and display mode. Works on the window's surfaces; never calls the game.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DisplayMode.h"
#include "platform/Fonts.h"
#include "platform/FormSurfaces.h"
#include "platform/Machine.h"

namespace quorvane {

class Module1 {
 public:
  Module1(FormSurfaces& form, Machine& machine, Fonts& fonts)
      : form_(form), machine_(machine), fonts_(fonts) {}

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

  DisplayMode savedMode;         // the mode in force at start-up
  std::int16_t modeChanged = 0;  // -1 once the game's mode was applied

 private:
  FormSurfaces& form_;
  Machine& machine_;
  Fonts& fonts_;
};

}  // namespace quorvane
