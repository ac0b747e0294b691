// The window's picture surfaces: the visible surface, the back buffer and the sprite pictures.
#pragma once

#include <array>

#include "platform/Surface.h"

namespace quorvane {

struct Surfaces {
  Surface& visible;                // the window's own: shows the last frame copied onto it
  Surface backBuffer;              // 800 x 600, its picture the background; frames are built here
  std::array<Surface, 8> sprites;  // sprite n at index n, its mask at n + 1
};

}  // namespace quorvane
