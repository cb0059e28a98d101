#include "sensor/geometry.h"

#include <cstdlib>

#include "sensor/extended.h"

namespace sensor {

std::int32_t gridRow(const Settings& settings, std::int32_t k) {
    return (ext(settings.height) / ext(settings.lenslets) * ext(k)).trunc();
}

std::vector<std::int32_t> gridRows(const Settings& settings) {
    std::vector<std::int32_t> rows;
    for (std::int32_t k = 1; k <= settings.lenslets; ++k) {
        rows.push_back(gridRow(settings, k));
    }
    return rows;
}

FrameGeometry frameGeometry(const Settings& settings) {
    FrameGeometry frame;
    frame.width = (ext(settings.height) / ext(settings.lenslets) / ext(2)).trunc();
    frame.halfWidth = (ext(frame.width) / ext(2)).trunc();
    frame.left = settings.planeX - frame.halfWidth;
    frame.pitch = (ext(settings.height) / ext(settings.lenslets)).trunc();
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
    const Extended subaperture = ext(settings.height) / ext(settings.lenslets);
    const Extended slope = ext(displacement) / ext(settings.width - settings.planeX);
    WavefrontStep step;
    step.size = std::abs((subaperture * slope).trunc());
    step.sign = displacement >= 0 ? -1 : 1;
    return step;
}

Segment WavefrontChain::next(const LensletRows& rows, const WavefrontStep& step) {
    const std::int32_t run = step.sign * step.size;
    Segment segment;
    segment.start = {first_ ? x_ + run : x_, rows.top};
    x_ += 2 * run;
    segment.end = {x_, rows.bottom};
    first_ = false;
    return segment;
}

}  // namespace sensor
