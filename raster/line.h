#pragma once

#include "raster/color.h"
#include "raster/raster.h"

namespace raster {

// Pen line from (x0, y0) towards (x1, y1), (x1, y1) itself excluded: one pixel per
// step along the longer axis, the other coordinate rounded to nearest with ties to
// the smaller value, so both directions light the same pixels apart from the ends.
// Clipped once against the raster; the work is proportional to the visible part.
void drawLine(Raster& raster, int x0, int y0, int x1, int y1, Color color);

}  // namespace raster
