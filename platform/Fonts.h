// Text output on a surface: fontconfig finds the named font, SDL2_ttf draws its letters.
#pragma once

#include <memory>
#include <string>

#include "platform/Surface.h"

namespace quorvane {

class Fonts {
 public:
  // Starts the font library; throws std::runtime_error when it cannot.
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Draws the text on the surface in its font name, size (points, 96 pixels an inch) and
  // foreground colour, the top-left corner of its character cell at the surface's text
  // position. Only the letters are painted.
  void print(Surface& surface, const std::string& text);

  // Opens the named font at that size now (points, as print takes them), so that a font that
  // cannot be had is found before anything is drawn; throws std::runtime_error then.
  void open(const std::string& name, float points);

  // The font file that a name resolves to (the best substitute where it is not installed).
  std::string fontFile(const std::string& name);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorvane
