// The ink of a rendered text as coverage, and painting it onto a surface in a colour.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Surface.h"

struct SDL_Surface;

namespace quorvane {

// The ink of one rendered text: coverage 0..255 over the box that holds every painted
// pixel, placed relative to the top-left corner of the text's character cell.
struct CoverageMask {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // row-major, width * height
};

// Reads the coverage (the alpha) of a blended rendering, keeping only the box around its ink.
CoverageMask maskFromRendering(SDL_Surface* rendered);

// Paints the mask's ink in the colour with its cell's top-left corner at (x, y), clipped to
// the surface; the pixels between the letters keep what they had.
void blend(Surface& surface, const CoverageMask& mask, int x, int y, Pixel color);

}  // namespace quorvane
