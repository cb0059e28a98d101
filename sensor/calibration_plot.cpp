/*
 * Draws two pictures of a calibration on a canvas: its interaction matrix as coloured cells and
 * its singular values on a logarithmic axis. Both begin by clearing the field to black, paint in
 * layers where later drawing covers earlier, and leave the brush black. They share bandStart,
 * which splits the field into bands without gaps. For the singular values, decadesAround picks the
 * axis from all values shown, and one LogRows then places the grid lines and both series, so that
 * they stay aligned. Each function returns the scale or axis it chose, for labelling.
 */
#include "sensor/calibration_plot.h"

#include <algorithm>
#include <cmath>

#include "sensor/elementary.h"
#include "sensor/nice_scale.h"

namespace sensor {

namespace {

// Sets the solid style as well as the colour, so the code that follows changes just the brush
// colour before filling.
void clear(raster::Canvas& canvas, int width, int height) {
    canvas.setBrushColor(raster::clBlack);
    canvas.setBrushStyleSolid();
    canvas.fillRect(0, 0, width, height);
}

// One of `count` equal bands across `size` pixels starts here.
int bandStart(int band, int count, int size) {
    // The product is taken in 64 bits before dividing, so rounding does not add up: 3 bands across
    // 10 pixels start at 0, 3 and 6, and band 3 gives 10, the far edge. The count must not be 0.
    return static_cast<int>(static_cast<std::int64_t>(band) * size / count);
}

// Scales one 8-bit channel by level / 255, rounded to nearest, and puts it back in its place. A
// channel of 96 at level 128 gives (12288 + 127) / 255 = 48. A level within 0 .. 255 keeps the
// result from spilling into the next channel.
std::uint32_t scaledChannel(raster::Color colour, int shift, std::int64_t level) {
    const std::int64_t full = (colour >> shift) & 0xFFu;
    return static_cast<std::uint32_t>((full * level + 127) / 255) << shift;
}

// The decades 10^low .. 10^high around every positive value, by multiplication and
// comparison only: a decade's power of ten is the same number on every processor.
struct Decades {
    std::int32_t low = 0;
    std::int32_t high = 0;
};

// At most one of the loops runs: the first for positive decades, the second for negative ones,
// neither for 0.
double powerOfTen(std::int32_t decade) {
    double value = 1.0;
    for (std::int32_t i = 0; i < decade; ++i) {
        value *= 10.0;
    }
    for (std::int32_t i = 0; i > decade; --i) {
        value /= 10.0;
    }
    return value;
}

// Finds the lowest power of ten at or above the largest value, then goes down until one is at or
// below the smallest. Values 0.03 and 2.5 give low = -2 and high = 1. Zero or negative values are
// skipped; with no positive value the axis is 0 .. 1.
Decades decadesAround(const std::vector<double>& values) {
    double smallest = 0.0;
    double largest = 0.0;
    for (const double v : values) {
        if (v > 0.0) {
            // A smallest of 0 means that no positive value has been met yet.
            smallest = smallest == 0.0 ? v : std::min(smallest, v);
            largest = std::max(largest, v);
        }
    }
    if (largest == 0.0) {
        return {0, 1};
    }
    Decades decades;
    while (powerOfTen(decades.high) < largest) {
        ++decades.high;
    }
    // Needed when the largest value is 0.1 or less, as the search starts at 10^0: for 0.05 it
    // brings high down to -1.
    while (powerOfTen(decades.high - 1) >= largest) {
        --decades.high;
    }
    // Starting one below high keeps the span at one decade or more, which LogRows::row divides by.
    decades.low = decades.high - 1;
    while (powerOfTen(decades.low) > smallest) {
        --decades.low;
    }
    return decades;
}

// Maps a value to a pixel row, with 10^high on row 0 and 10^low on row height - 1. At height 101
// and decades -1 .. 1, the value 1 has share 0.5 and lands on row 50.
struct LogRows {
    Decades decades;
    int height;

    int row(double value) const {
        const double bottom = height - 1;
        // Written as a negation so that NaN, too, goes to the bottom row instead of reaching the
        // logarithm.
        if (!(value > 0.0)) {
            return height - 1;
        }
        const double share = (decimalLogarithm(value) - decades.low) /
                             static_cast<double>(decades.high - decades.low);
        return static_cast<int>(std::lround(bottom - share * bottom));
    }
};

// The points are gathered first because they serve twice, for the line and then for the squares
// over it. Four values across 100 pixels sit at x = 12, 37, 62 and 87. An empty series skips the
// loop and with it the division by count.
void drawSeries(raster::Canvas& canvas, raster::Color colour, const std::vector<double>& values,
                const LogRows& rows, int width) {
    const int count = static_cast<int>(values.size());
    std::vector<raster::Point> points;
    for (int k = 0; k < count; ++k) {
        // The middle of mode k's band.
        const int x =
            static_cast<int>((2 * static_cast<std::int64_t>(k) + 1) * width / (2 * count));
        points.push_back({x, rows.row(values[static_cast<std::size_t>(k)])});
    }
    canvas.setPenColor(colour);
    canvas.polyline(points.data(), points.size());
    canvas.setBrushColor(colour);
    for (const raster::Point& p : points) {
        canvas.fillRect(p.x - 1, p.y - 1, p.x + 2, p.y + 2);
    }
    canvas.setBrushColor(raster::clBlack);
}

}  // namespace

// Needs a scale above 0. An entry of -0.5 at scale 1 has level 128, which turns 0xFFA000 into
// 0x805000.
raster::Color matrixEntryColour(double entry, double scale) {
    const double share = std::min(std::fabs(entry) / scale, 1.0);
    const auto level = static_cast<std::int64_t>(std::lround(share * 255.0));
    const raster::Color full = entry < 0.0 ? kNegativeEntry : kPositiveEntry;
    return scaledChannel(full, 0, level) | scaledChannel(full, 8, level) |
           scaledChannel(full, 16, level);
}

double drawInteractionMatrix(raster::Canvas& canvas, const Calibration& calibration, int width,
                             int height) {
    clear(canvas, width, height);
    const Matrix& m = calibration.interaction;
    double largest = 0.0;
    for (const double v : m.values) {
        largest = std::max(largest, std::fabs(v));
    }
    // The fallback of 1 keeps matrixEntryColour from dividing by zero when the matrix is empty or
    // all zero.
    const double scale = largest > 0.0 ? niceScale(largest).top : 1.0;
    for (std::int32_t i = 0; i < m.rows; ++i) {
        for (std::int32_t k = 0; k < m.cols; ++k) {
            canvas.setBrushColor(matrixEntryColour(m(i, k), scale));
            // A cell ends where the next one starts, so neighbours meet without gap or overlap.
            // With more columns than pixels, some cells come out empty.
            canvas.fillRect(bandStart(k, m.cols, width), bandStart(i, m.rows, height),
                            bandStart(k + 1, m.cols, width), bandStart(i + 1, m.rows, height));
        }
    }
    canvas.setBrushColor(raster::clBlack);
    return scale;
}

SingularAxis drawSingularValues(raster::Canvas& canvas, const Calibration& calibration,
                                std::int32_t modes, int width, int height) {
    clear(canvas, width, height);
    const std::vector<double>& measured = calibration.decomposition.values;
    std::vector<double> shown = measured;
    // The axis is chosen from both series, so a registered mirror's values fit on it even where
    // the measured ones span less.
    shown.insert(shown.end(), calibration.idealValues.begin(), calibration.idealValues.end());
    const LogRows rows{decadesAround(shown), height};
    SingularAxis axis{rows.decades.low, rows.decades.high, {}};
    canvas.setPenColor(raster::clDarkGray);
    for (std::int32_t decade = rows.decades.low; decade <= rows.decades.high; ++decade) {
        const double value = powerOfTen(decade);
        const int row = rows.row(value);
        axis.ticks.push_back({value, row});
        canvas.moveTo(0, row);
        canvas.lineTo(width, row);
    }
    const auto count = static_cast<std::int32_t>(measured.size());
    if (modes < count && modes > 0) {
        canvas.setPenColor(kModesCut);
        // The boundary between the bands of modes K and K + 1: 3 of 4 modes across 100 pixels puts
        // it at 75, between the points at 62 and 87. Keeping all modes, or none, draws no line.
        const int x = bandStart(modes, count, width);
        canvas.moveTo(x, 0);
        canvas.lineTo(x, height);
    }
    if (count > 0) {
        // The measured series comes second, so it stays visible where the two coincide.
        drawSeries(canvas, kIdealValues, calibration.idealValues, rows, width);
        drawSeries(canvas, kMeasuredValues, measured, rows, width);
    }
    return axis;
}

}  // namespace sensor
