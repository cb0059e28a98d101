#pragma once

#include <vector>

#include "raster/color.h"
#include "raster/raster.h"

namespace raster {

// Scanline flood fill with an explicit stack. Keeps its buffers between calls so
// that repeated fills allocate nothing once they have grown.
class FloodFill {
  public:
    // Paints `brush` over every pixel 4-connected to (x, y) without stepping on a
    // pixel whose plain colour equals `border` (all 32 bits, so a border with a
    // nonzero top byte stops nowhere). Nothing when the seed is outside the raster
    // or has the border colour.
    void operator()(Raster& raster, int x, int y, Color border, Color brush);

  private:
    // Inclusive run left <= x <= right of row y.
    struct Span {
        int y;
        int left;
        int right;
    };

    void scan(Raster& raster, Span span);

    std::uint32_t stopWord_ = 0;
    std::uint32_t markWord_ = 0;
    std::vector<Span> pending_;  // rows still to scan over the given x range
    std::vector<Span> painted_;  // runs painted so far, for restoring the top byte
};

}  // namespace raster
