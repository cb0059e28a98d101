/*
 * Allocates the word grid and fills rectangles in it, one horizontal run per row.
 */
#include "raster/raster.h"

#include <algorithm>

namespace raster {

Raster::Raster(int width, int height, Color fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      words_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), word(fill)) {}

void Raster::fillRect(int left, int top, int right, int bottom, Color color) {
    // Clamping comes before the emptiness test, so a rectangle beyond an edge also counts as
    // empty: on a raster 10 wide, 12..20 becomes 12..10.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) {
        return;
    }
    const std::uint32_t w = word(color);
    for (int y = top; y < bottom; ++y) {
        // fillRun, not std::fill: g++ -O2 stores std::fill's words one at a time.
        fillRun(row(y) + left, right - left, w);
    }
}

}  // namespace raster
