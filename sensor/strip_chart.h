#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "raster/canvas.h"
#include "sensor/frame_numbers.h"
#include "sensor/rules.h"

namespace sensor {

// The last frames' error figures, oldest first, for a strip chart: the incoming
// wavefront's RMS and, in a closed loop, the residual's, in radians, and the signed
// tilt of what reaches the camera. Invariant: at most kLength points, their frames
// rising by one.
class StripChart {
public:
    static constexpr std::size_t kLength = 200;

    struct Point {
        std::int64_t frame = 0;
        double incoming = 0.0;
        std::optional<double> residual;
        double tilt = 0.0;
        bool changed = false;  // the loop's gain or delay changed from this frame on
    };

    // Adds a frame's figures (a frame without them, the random mode's, adds nothing).
    void add(const FrameNumbers& frame, bool changed = false);
    void clear() { points_.clear(); }
    const std::deque<Point>& points() const { return points_; }

private:
    std::deque<Point> points_;
};

// Where the chart's axis is: the value at its top and the tick values with the
// pixel rows they are drawn at, so that each edition can write them beside it.
struct ChartAxis {
    double top = 1.0;  // radians at the plot's top row
    struct Tick {
        double value;
        int row;
    };
    std::vector<Tick> ticks;  // from 0 up
};

// Colours of the traces, as named in each edition's legend, and of the line that
// marks a change of the loop's gain or delay.
inline constexpr raster::Color kIncomingTrace = raster::clYellow;
inline constexpr raster::Color kResidualTrace = raster::clFuchsia;
inline constexpr raster::Color kTiltTrace = raster::clAqua;
inline constexpr raster::Color kChangeMark = raster::clGray;

// Draws the chart into a width x height field: black, a dark grey line at each
// tick, the incoming RMS in yellow and the residual in magenta, one column step
// per frame with the newest at the right edge. The axis starts at 0 and ends at
// the next 1, 2 or 5 times a power of ten above every value shown. Every colour
// is the palette's for it.
ChartAxis drawStripChart(raster::Canvas& canvas, const StripChart& chart, int width, int height,
                         Palette palette = Palette::Classic);

// The tilt beside it, in the same columns: on an axis from -top to top (top the next
// 1, 2 or 5 times a power of ten above every |tilt|), a dark grey line at -top, 0 and
// top, the tilt in aqua. Both charts draw a grey column at
// each frame whose loop took a new gain or delay.
ChartAxis drawTiltChart(raster::Canvas& canvas, const StripChart& chart, int width, int height,
                        Palette palette = Palette::Classic);

}  // namespace sensor
