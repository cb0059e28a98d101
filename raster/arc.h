#pragma once

#include <cstdint>

#include "raster/color.h"
#include "raster/ellipse.h"
#include "raster/raster.h"

namespace raster {

// The directions from an ellipse box's centre that an arc keeps: counter-clockwise
// on screen (y down) from the ray towards the start point to the ray towards the
// end point, both rays included. Coincident rays, or a start or end point at the
// exact centre, keep every direction; the centre pixel itself is always kept.
// Decided with exact integer cross products in doubled coordinates.
class ArcSweep {
public:
    ArcSweep(const EllipseBox& box, int startX, int startY, int endX, int endY);

    bool covers(int x, int y) const;

private:
    struct Vec {
        std::int64_t x;
        std::int64_t y;
        bool zero() const { return x == 0 && y == 0; }
    };

    Vec fromCentre(int x, int y) const;
    // 0 for angles in [0, 180) counter-clockwise from the start ray, 1 for [180, 360).
    int half(Vec p) const;
    // covers() for a p that is not the centre, with products computed in Int:
    // 64 bits when every coordinate is below 2^31 in magnitude, else 128.
    template <class Int>
    bool coversIn(Vec p) const;

    std::int64_t cx2_;
    std::int64_t cy2_;
    Vec start_;
    Vec end_;
    bool narrow_;  // start_ and end_ below 2^31 in magnitude
    bool whole_;
    int endHalf_;
};

// The outline pixels of drawEllipse's ellipse that `sweep` covers, in the pen colour.
void drawArc(Raster& raster, const EllipseBox& box, const ArcSweep& sweep, Color pen);

}  // namespace raster
