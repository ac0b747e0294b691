// The window's picture surfaces: the visible surface, the back buffer and the sprite pictures.
#pragma once

#include <array>

#include "platform/Surface.h"

namespace quorvane {

// The sprite pictures: sprite n at index n, its mask at n + 1.
using Sprites = std::array<Surface, 8>;

struct Surfaces {
  Surface& visible;    // the window's own: shows the last frame copied onto it
  Surface backBuffer;  // 800 x 600, its picture the background; frames are built here
  Sprites sprites;
};

}  // namespace quorvane
