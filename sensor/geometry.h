#pragma once

#include <cstdint>

#include "raster/point.h"
#include "sensor/settings.h"

namespace sensor {

using Point = raster::Point;

// Numbers shared by every lenslet of a frame.
struct FrameGeometry {
    std::int32_t width = 0;       // c, lenslet box width
    std::int32_t halfWidth = 0;   // a
    std::int32_t left = 0;        // e = X0 - a, left edge of every lenslet box
    std::int32_t pitch = 0;       // s
    std::int32_t chainStart = 0;  // h0, x where the wavefront chain starts
    friend bool operator==(const FrameGeometry&, const FrameGeometry&) = default;
};

// Rows of lenslet i (1-based): top y1, bottom y2 (the next lenslet's top), centre yc.
struct LensletRows {
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    std::int32_t centre = 0;
    friend bool operator==(const LensletRows&, const LensletRows&) = default;
};

// The wavefront's run across one subaperture: v >= 0 and its sign g (-1 or +1).
struct WavefrontStep {
    std::int32_t size = 0;  // v
    std::int32_t sign = 0;  // g
    friend bool operator==(const WavefrontStep&, const WavefrontStep&) = default;
};

struct Segment {
    Point start;
    Point end;
    friend bool operator==(const Segment&, const Segment&) = default;
};

// trunc((H / N) * k): the quotient is rounded before the product, never re-associated.
std::int32_t gridRow(const Settings& settings, std::int32_t k);
FrameGeometry frameGeometry(const Settings& settings);
LensletRows lensletRows(const FrameGeometry& frame, std::int32_t lenslet);
WavefrontStep wavefrontStep(const Settings& settings, std::int32_t displacement);

// The rebuilt wavefront, one segment per lenslet, each starting where the last ended.
class WavefrontChain {
public:
    explicit WavefrontChain(std::int32_t start) : x_(start) {}
    // The first segment starts half a step in, so it spans only half the step it adds.
    Segment next(const LensletRows& rows, const WavefrontStep& step);

private:
    std::int32_t x_;
    bool first_ = true;
};

}  // namespace sensor
