// The raster copy: clips the rectangle to both surfaces, then combines row by row.
#include "platform/Blit.h"

#include <algorithm>
#include <cstring>

namespace quorvane {

void bitBlt(Surface& target, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, const Surface& source, std::int32_t sx, std::int32_t sy,
            RasterOp op) {
  // Work in 64 bits so that no request, however large, overflows while it is cut down.
  std::int64_t tx = x, ty = y, srcX = sx, srcY = sy, w = width, h = height;
  // Cut off what lies left of or above either surface, moving both corners alike.
  const std::int64_t skipX = std::max<std::int64_t>({0, -tx, -srcX});
  const std::int64_t skipY = std::max<std::int64_t>({0, -ty, -srcY});
  tx += skipX, srcX += skipX, w -= skipX;
  ty += skipY, srcY += skipY, h -= skipY;
  // Then what lies right of or below either surface.
  w = std::min({w, target.width() - tx, source.width() - srcX});
  h = std::min({h, target.height() - ty, source.height() - srcY});
  if (w <= 0 || h <= 0) return;

  const auto n = static_cast<std::size_t>(w);
  for (std::int64_t j = 0; j < h; ++j) {
    Pixel* out = target.row(static_cast<int>(ty + j)) + tx;
    const Pixel* in = source.row(static_cast<int>(srcY + j)) + srcX;
    switch (op) {
      case RasterOp::SrcCopy:
        std::memcpy(out, in, n * sizeof(Pixel));
        break;
      case RasterOp::SrcAnd:
        for (std::size_t i = 0; i < n; ++i) out[i] &= in[i];
        break;
      case RasterOp::SrcInvert:
        for (std::size_t i = 0; i < n; ++i) out[i] ^= in[i];
        break;
    }
  }
}

}  // namespace quorvane
