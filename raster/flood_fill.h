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
    // Inclusive run left <= x <= right of row y. A span queued from a painted run
    // of row y - from carries from = +1 or -1 and covers exactly that run, which
    // needs no second look; the seed's span has from = 0.
    struct Span {
        int y;
        int left;
        int right;
        int from;
    };

    void scan(Raster& raster, Span span);
    void queue(const Raster& raster, int y, int left, int right, int from);

    std::uint32_t stopWord_ = 0;
    std::uint32_t markWord_ = 0;
    bool restore_ = true;        // whether painted words need their top byte back
    std::vector<Span> pending_;  // rows still to scan over the given x range
    std::vector<Span> painted_;  // runs painted so far, for restoring the top byte
};

}  // namespace raster
