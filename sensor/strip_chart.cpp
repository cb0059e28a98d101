#include "sensor/strip_chart.h"

#include <algorithm>
#include <cmath>

#include "sensor/nice_scale.h"
#include "sensor/palette.h"

namespace sensor {

namespace {

double largestValue(const StripChart& chart) {
    double largest = 0.0;
    for (const StripChart::Point& p : chart.points()) {
        largest = std::max({largest, p.incoming, p.residual.value_or(0.0)});
    }
    return largest;
}

// Value 0 falls on the bottom row and top on row 0: with height 101 and top 2, 0.5 gives 100 - 25
// = row 75. top must not be zero.
int rowOf(double value, double top, int height) {
    const double bottomRow = height - 1;
    return static_cast<int>(std::lround(bottomRow - value / top * bottomRow));
}

// On an axis from -top to top.
int signedRowOf(double value, double top, int height) {
    const double bottomRow = height - 1;
    return static_cast<int>(std::lround(bottomRow / 2 - value / top * (bottomRow / 2)));
}

int columnOf(std::size_t index, std::size_t count, int width) {
    // The newest point at the right edge; one column step per frame.
    const double step = static_cast<double>(width - 1) / (StripChart::kLength - 1);
    // index must be below count, or the unsigned subtraction wraps.
    const double fromRight = static_cast<double>(count - 1 - index);
    return static_cast<int>(std::lround(width - 1 - fromRight * step));
}

// A trace in `colour`, when it has points.
void drawTrace(raster::Canvas& canvas, raster::Color colour,
               const std::vector<raster::Point>& points) {
    if (points.empty()) {
        return;
    }
    canvas.setPenColor(colour);
    canvas.polyline(points.data(), points.size());
    // A line leaves its end unpainted: one more step paints the newest frame's point.
    canvas.lineTo(points.back().x + 1, points.back().y);
}

// A tick of the axis at `row`, noted and drawn across the field in the pen's colour.
void addTick(raster::Canvas& canvas, ChartAxis& axis, double value, int row, int width) {
    axis.ticks.push_back({value, row});
    canvas.moveTo(0, row);
    canvas.lineTo(width, row);
}

// The field, and a grey column at each change of the loop.
void drawField(PaletteCanvas& canvas, const StripChart& chart, int width, int height) {
    canvas.setBrushColor(raster::clBlack);
    canvas.setBrushStyleSolid();
    canvas.fillRect(0, 0, width, height);
    const auto& points = chart.points();
    canvas.setPenColor(kChangeMark);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].changed) {
            const int x = columnOf(i, points.size(), width);
            canvas.moveTo(x, 0);
            canvas.lineTo(x, height);
        }
    }
}

}  // namespace

void StripChart::add(const FrameNumbers& frame, bool changed) {
    if (!frame.figures) {
        return;
    }
    points_.push_back({frame.frame, frame.figures->incomingRms, frame.figures->residualRms,
                       frame.figures->tilt, changed});
    if (points_.size() > kLength) {
        points_.pop_front();
    }
}

ChartAxis drawStripChart(raster::Canvas& target, const StripChart& chart, int width, int height,
                         Palette palette) {
    PaletteCanvas canvas(target, palette);
    drawField(canvas, chart, width, height);

    const double largest = largestValue(chart);
    const Scale scale = niceScale(largest > 0.0 ? largest : 1.0);
    ChartAxis axis;
    axis.top = scale.top;
    canvas.setPenColor(raster::clDarkGray);
    for (int i = 0; i * scale.step <= scale.top * (1 + 1e-9); ++i) {
        const double value = i * scale.step;
        addTick(canvas, axis, value, rowOf(value, scale.top, height), width);
    }

    const auto& points = chart.points();
    std::vector<raster::Point> incoming;
    std::vector<raster::Point> residual;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const int x = columnOf(i, points.size(), width);
        incoming.push_back({x, rowOf(points[i].incoming, scale.top, height)});
        if (points[i].residual) {
            residual.push_back({x, rowOf(*points[i].residual, scale.top, height)});
        }
    }
    drawTrace(canvas, kIncomingTrace, incoming);
    drawTrace(canvas, kResidualTrace, residual);
    return axis;
}

ChartAxis drawTiltChart(raster::Canvas& target, const StripChart& chart, int width, int height,
                        Palette palette) {
    PaletteCanvas canvas(target, palette);
    drawField(canvas, chart, width, height);
    double largest = 0.0;
    for (const StripChart::Point& p : chart.points()) {
        largest = std::max(largest, std::abs(p.tilt));
    }
    // A tilt that only rounding makes (a symmetric wavefront's, some 1e-15 rad) is none:
    // the axis would end at a power of ten no reader can tell from 0.
    constexpr double kNoTilt = 1e-6;
    const Scale scale = niceScale(largest > kNoTilt ? largest : 1.0);
    ChartAxis axis;
    axis.top = scale.top;
    canvas.setPenColor(raster::clDarkGray);
    // A short field: its ends and the zero line only.
    for (const int i : {-1, 0, 1}) {
        const double value = i * scale.top;
        addTick(canvas, axis, value, signedRowOf(value, scale.top, height), width);
    }
    const auto& points = chart.points();
    std::vector<raster::Point> tilt;
    for (std::size_t i = 0; i < points.size(); ++i) {
        tilt.push_back(
            {columnOf(i, points.size(), width), signedRowOf(points[i].tilt, scale.top, height)});
    }
    drawTrace(canvas, kTiltTrace, tilt);
    return axis;
}

}  // namespace sensor
