#pragma once

#include <cstdint>
#include <string>

#include "sensor/frame_numbers.h"

namespace exporter {

// The figures of a run as CSV, one row per frame: the frame number; the incoming,
// error and residual RMS in radians; the Strehl ratio, exact and Marechal's; the
// actuators the mirror's last update clamped; then the three RMS again in picture
// pixels. The residual and the clamped count are empty when the loop is open.
class FrameSeries {
public:
    FrameSeries();

    // Frame `frame`'s row; a frame without figures (the random mode) adds none.
    void add(std::int64_t frame, const sensor::FrameNumbers& numbers);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// `value` to six significant digits with a decimal point ("%.6g" in the C locale).
std::string sixDigits(double value);

}  // namespace exporter
