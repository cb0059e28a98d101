#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "raster/canvas.h"
#include "sensor/loop.h"
#include "sensor/strip_chart.h"

namespace sensor {

// The closed loop's frequency response: of a disturbance at nu cycles per frame the
// integrator with gain g and a delay of L frames leaves |E(nu)|, with
// E(z) = (z - 1) / (z - 1 + g z^(1-L)), z = e^(2 pi i nu). Computed with + - * / and
// sqrt only (the cosine and sine from our own series), the same on every processor.
double rejection(double frequency, double gain, std::int32_t delay);
double rejection(double frequency, const LoopOptions& loop);  // gain in hundredths

// The lowest frequency in (0, 0.5] at which |E| reaches 1, by bisection to the last
// bit: above it the loop amplifies what it should reject. Nothing at g = 0, where
// the open loop passes everything (|E| = 1 everywhere).
std::optional<double> unityFrequency(const LoopOptions& loop);

// How many recent frames the measured rejection pools: the transient of a stable
// loop at its usual gains is gone long before.
inline constexpr std::size_t kRejectionFrames = 100;

// What the loop left: the residual's RMS over the incoming RMS, each pooled as the
// root of the mean square over the given frames (one value of each per frame).
// Nothing without frames or without incoming wavefront.
std::optional<double> measuredRejection(const std::vector<double>& incoming,
                                        const std::vector<double>& residual);
// The same over the chart's last `frames` points, when it has that many, all from a
// closed loop at one gain and delay: a change marked on any of them but the first
// mixes two loops, and gives nothing until `frames` have passed since.
std::optional<double> measuredRejection(const StripChart& chart,
                                        std::size_t frames = kRejectionFrames);

// The point a plot marks: the disturbance's frequency and the measured |E|.
struct RejectionPoint {
    double frequency;
    double measured;
};

// Where the plot's axes are, for each edition to write their numbers beside it.
struct RejectionAxes {
    double top = 1.0;  // |E| at the plot's top row
    struct Tick {
        double value;
        int position;  // row for |E|, column for the frequency
    };
    std::vector<Tick> rejectionTicks;  // from 0 up
    std::vector<Tick> frequencyTicks;  // 0, 0.1, ... 0.5 cycles per frame
};

// Colours of the plot, as each edition names them in its legend.
inline constexpr raster::Color kRejectionCurve = raster::clAqua;
inline constexpr raster::Color kUnityLine = raster::clWhite;
inline constexpr raster::Color kMeasuredRejection = raster::clFuchsia;

// The highest |E| a plot's axis goes to: near the edge of stability the peak grows
// without bound, and the curve is cut at the top.
inline constexpr double kRejectionAxisLimit = 10.0;

// Draws |E(nu)| for the loop's g and L over 0 .. 0.5 cycles per frame into a width x
// height field: black, dark grey grid lines at the ticks, the line |E| = 1 in white,
// the curve in aqua, one vertex per column, and the measured point as a magenta
// 5 x 5 square. The |E| axis starts at 0 and ends at the next 1, 2 or 5 times a
// power of ten above the curve's largest value and the point (at most
// kRejectionAxisLimit).
RejectionAxes drawRejectionPlot(raster::Canvas& canvas, const LoopOptions& loop,
                                const std::optional<RejectionPoint>& point, int width, int height);

}  // namespace sensor
