#pragma once

#include <cstddef>
#include <cstdint>

#include "raster/color.h"
#include "raster/point.h"
#include "raster/raster.h"

namespace raster {

// Pen line from (x0, y0) towards (x1, y1), (x1, y1) itself excluded: one pixel per
// step along the longer axis, the other coordinate rounded to nearest with ties to
// the smaller value, so both directions light the same pixels apart from the ends.
// Clipped once against the raster; the work is proportional to the visible part.
void drawLine(Raster& raster, int x0, int y0, int x1, int y1, Color color);

// Lines whose end points and raster size all lie strictly within this magnitude
// are clipped in 64-bit arithmetic (n, d and every offset then stay below 2^30,
// each product 2 n k below 2^61); others in 128-bit. The pixels are the same.
inline constexpr std::int64_t kNarrowLineLimit = std::int64_t{1} << 29;

// drawLine from each point to the next, with the pixels of each line as drawLine
// lights them; a step of one pixel lights just its start, without the clipping.
void drawPolyline(Raster& raster, const Point* points, std::size_t count, Color color);

}  // namespace raster
