// Coverage masks of rendered texts, and their blending onto a surface.
#include "platform/TextMask.h"

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace quorvane {
namespace {

// Deleter for the converted copy, so it is freed on every way out of maskFromRendering, the throws
// after it included.
struct SurfaceFreer {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Mixes one channel of the foreground into the background by the coverage.
constexpr Pixel mixChannel(Pixel fg, Pixel bg, Pixel coverage) {
  // Adding 127 before dividing rounds to the nearest value: fg 255, bg 0, coverage 128 gives
  // (32640 + 127) / 255 = 128; coverage 255 yields fg and coverage 0 yields bg exactly.
  return (fg * coverage + bg * (255u - coverage) + 127u) / 255u;
}

}  // namespace

CoverageMask maskFromRendering(SDL_Surface* rendered) {
  std::unique_ptr<SDL_Surface, SurfaceFreer> converted;
  // Alpha is read as the top byte of each 32-bit pixel, which holds only for ARGB8888, so any
  // other format is read from a converted copy that the unique_ptr frees at return or throw.
  if (rendered->format->format != SDL_PIXELFORMAT_ARGB8888) {
    converted.reset(SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!converted) {
      throw std::runtime_error(std::string("Cannot convert rendered text: ") + SDL_GetError());
    }
    rendered = converted.get();
  }
  // Locks only where SDL requires it; if the lock fails, the converted copy is still released by
  // its owner.
  const bool locked = SDL_MUSTLOCK(rendered);
  if (locked && SDL_LockSurface(rendered) != 0) {
    throw std::runtime_error(std::string("Cannot read rendered text: ") + SDL_GetError());
  }
  const int w = rendered->w;
  const int h = rendered->h;
  const auto alphaAt = [rendered](int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(rendered->pixels) +
                      static_cast<std::ptrdiff_t>(y) * rendered->pitch;
    std::uint32_t p = 0;
    std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, sizeof p);
    return static_cast<std::uint8_t>(p >> 24);
  };

  // The box starts empty (minimums past the far edge, maximums -1), so the first inked pixel sets
  // all four; ink at (3,5) and (7,2) gives left 3, top 2, width 5, height 4.
  int minX = w;
  int minY = h;
  int maxX = -1;
  int maxY = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (alphaAt(x, y) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
  }

  CoverageMask mask;
  // maxX stays -1 when no pixel has ink, as for a blank text; the mask then keeps zero size and
  // empty coverage, and blend returns at once for it.
  if (maxX >= 0) {
    mask.left = minX;
    mask.top = minY;
    mask.width = maxX - minX + 1;
    mask.height = maxY - minY + 1;
    mask.coverage.resize(static_cast<std::size_t>(mask.width) *
                         static_cast<std::size_t>(mask.height));
    auto out = mask.coverage.begin();
    for (int y = minY; y <= maxY; ++y) {
      for (int x = minX; x <= maxX; ++x) {
        *out++ = alphaAt(x, y);
      }
    }
  }
  // Unlocked only when it was locked above; no throw can happen between the two.
  if (locked) {
    SDL_UnlockSurface(rendered);
  }
  return mask;
}

void blend(Surface& surface, const CoverageMask& mask, int x, int y, Pixel color) {
  // Kept in long long so adding the offsets, subtracting from the surface size and negating cannot
  // overflow int.
  const long long left = static_cast<long long>(x) + mask.left;
  const long long top = static_cast<long long>(y) + mask.top;
  // Clipping in mask coordinates: a mask 10 wide at left -3 on an 800-wide surface gives
  // firstColumn 3 and lastColumn 10, so mask columns 3..9 land on surface x 0..6.
  const long long firstColumn = std::max(0LL, -left);
  const long long firstRow = std::max(0LL, -top);
  const long long lastColumn = std::min<long long>(mask.width, surface.width() - left);
  const long long lastRow = std::min<long long>(mask.height, surface.height() - top);
  // The mask lies wholly off the surface, or it is empty.
  if (firstColumn >= lastColumn || firstRow >= lastRow) {
    return;
  }
  const Pixel fgR = (color >> 16) & 0xFFu;
  const Pixel fgG = (color >> 8) & 0xFFu;
  const Pixel fgB = color & 0xFFu;
  for (long long my = firstRow; my < lastRow; ++my) {
    Pixel* out = surface.row(static_cast<int>(top + my)) + left;
    const std::uint8_t* in = mask.coverage.data() + my * mask.width;
    for (long long mx = firstColumn; mx < lastColumn; ++mx) {
      const Pixel a = in[mx];
      // Zero coverage keeps the old pixel and full coverage writes the colour as given; only
      // partial coverage mixes each channel.
      if (a == 0) {
        continue;
      }
      if (a == 255) {
        out[mx] = color;
        continue;
      }
      const Pixel bg = out[mx];
      // Mixed pixels are rebuilt from the three channels alone, so their top byte is 0.
      out[mx] = (mixChannel(fgR, (bg >> 16) & 0xFFu, a) << 16) |
                (mixChannel(fgG, (bg >> 8) & 0xFFu, a) << 8) | mixChannel(fgB, bg & 0xFFu, a);
    }
  }
}

}  // namespace quorvane
