// The window's picture surfaces: the visible surface, the back buffer and the sprite pictures.
#pragma once

#include <array>

#include "platform/Surface.h"

namespace quorvane {

struct FormSurfaces {
  Surface& pKuva;               // visible surface: the window's own, shows the last copied frame
  Surface pPuskuri;             // back buffer, 800 x 600, its picture the background
  std::array<Surface, 8> kuva;  // sprite n at index n, its mask at n + 1
};

}  // namespace quorvane
