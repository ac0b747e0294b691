// The raster copy between surfaces: three bitwise raster operations, clipped to both surfaces.
#pragma once

#include <cstdint>

#include "platform/Surface.h"

namespace quorvane {

enum class RasterOp : std::uint32_t {
  SrcCopy = 0x00CC0020,    // target = source
  SrcAnd = 0x008800C6,     // target = target AND source
  SrcInvert = 0x00660046,  // target = target XOR source
};

// Combines the width x height rectangle of source at (sx, sy) into target at (x, y).
// Only the part that lies inside both surfaces is touched: nothing is read outside the
// source, nothing written outside the target, and nothing wraps onto another row.
void bitBlt(Surface& target, std::int32_t x, std::int32_t y, std::int32_t width,
            std::int32_t height, const Surface& source, std::int32_t sx, std::int32_t sy,
            RasterOp op);

}  // namespace quorvane
