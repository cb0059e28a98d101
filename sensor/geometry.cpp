/*
 * Turns the settings into whole-pixel positions for drawing. Grid rows truncate each product
 * separately, while lenslet rows are multiples of a pitch that is already truncated. The chain
 * carries its x from one call to the next, so lenslets must be passed in order from the top.
 */
#include "sensor/geometry.h"

#include <cstdlib>

#include "sensor/extended.h"

namespace sensor {

namespace {

// H / N, the subaperture height, rounded once.
Extended subaperture(const Settings& settings) {
    return ext(settings.height) / ext(settings.lenslets);
}

}  // namespace

std::int32_t gridRow(const Settings& settings, std::int32_t k) {
    return (subaperture(settings) * ext(k)).trunc();
}

std::vector<std::int32_t> gridRows(const Settings& settings) {
    const Extended subapertureHeight = subaperture(settings);
    std::vector<std::int32_t> rows;
    rows.reserve(static_cast<std::size_t>(settings.lenslets));
    for (std::int32_t k = 1; k <= settings.lenslets; ++k) {
        rows.push_back((subapertureHeight * ext(k)).trunc());
    }
    return rows;
}

FrameGeometry frameGeometry(const Settings& settings) {
    FrameGeometry frame;
    frame.width = (subaperture(settings) / ext(2)).trunc();
    frame.halfWidth = (ext(frame.width) / ext(2)).trunc();
    frame.left = settings.planeX - frame.halfWidth;
    // Truncating here makes all lenslets equally tall, so their edges can part from the grid:
    // height 500 with 3 lenslets puts the second bottom at 332, but grid row 2 at 333.
    frame.pitch = subaperture(settings).trunc();
    frame.chainStart = (ext(settings.planeX) / ext(2)).trunc();
    return frame;
}

LensletRows lensletRows(const FrameGeometry& frame, std::int32_t lenslet) {
    LensletRows rows;
    rows.top = frame.pitch * (lenslet - 1);
    rows.bottom = frame.pitch * lenslet;
    rows.centre = (ext(rows.top + rows.bottom) / ext(2)).trunc();
    return rows;
}

WavefrontStep wavefrontStep(const Settings& settings, std::int32_t displacement) {
    const Extended slope = ext(displacement) / ext(settings.width - settings.planeX);
    WavefrontStep step;
    step.size = std::abs((subaperture(settings) * slope).trunc());
    // A zero displacement gets -1 too, harmless because its size is 0.
    step.sign = displacement >= 0 ? -1 : 1;
    return step;
}

Segment WavefrontChain::next(const LensletRows& rows, const WavefrontStep& step) {
    const std::int32_t run = step.sign * step.size;
    Segment segment;
    // From x 100 with runs of 5, the first segment goes from 105 to 110 and the second from 110 to
    // 120.
    segment.start = {first_ ? x_ + run : x_, rows.top};
    x_ += 2 * run;
    segment.end = {x_, rows.bottom};
    first_ = false;
    return segment;
}

}  // namespace sensor
