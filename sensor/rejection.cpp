/*
 * Computes how much of a disturbance a delayed integrator loop leaves at a given frequency, finds
 * where that ratio reaches 1, measures it from recorded frames, and plots the results on one axis.
 * The search and the plotted curve both use the closed-form response. The measured ratio comes
 * from the recorded values alone, and the plot takes it as a ready-made point. No mutable state is
 * shared between calls; only the plot has a side effect, on the canvas it is given.
 */
#include "sensor/rejection.h"

#include <algorithm>
#include <cmath>

#include "sensor/elementary.h"
#include "sensor/nice_scale.h"

namespace sensor {

namespace {

constexpr double kTwoPi = 6.28318530717958647693;
// In cycles per frame: with one sample per frame, a faster sinusoid looks the same as one at or
// below 0.5.
constexpr double kHighestFrequency = 0.5;
// Columns of the search grid before the bisection: fine enough that no crossing
// and its return fall between two of them for the gains and delays allowed.
constexpr int kSearchSteps = 1000;

double gainOf(const LoopOptions& loop) {
    return loop.gain / 100.0;
}

// Zero sits on row height - 1 and `top` on row 0: with top 2 and height 101, a value of 1 lands on
// row 50.
int rowOf(double value, double top, int height) {
    const double bottomRow = height - 1;
    // Past twice the top the row is off the field anyway; an infinite |E| stays an int.
    return static_cast<int>(std::lround(bottomRow - std::min(value, 2 * top) / top * bottomRow));
}

int columnOf(double frequency, int width) {
    return static_cast<int>(std::lround(frequency / kHighestFrequency * (width - 1)));
}

// Inverse of columnOf up to rounding. The width must exceed 1, as each end of the range needs its
// own column.
double frequencyAt(int column, int width) {
    return kHighestFrequency * column / (width - 1);
}

void horizontal(raster::Canvas& canvas, raster::Color colour, int row, int width) {
    canvas.setPenColor(colour);
    canvas.moveTo(0, row);
    canvas.lineTo(width, row);
}

}  // namespace

// At frequency 0.5, z = -1; with gain 0.5 a delay of 1 gives 2 / 1.5 = 1.33, and a delay of 2
// gives 2 / 2.5 = 0.8.
double rejection(double frequency, double gain, std::int32_t delay) {
    const SineCosine z = sineCosine(kTwoPi * frequency);
    // w = z^(1 - L): on the unit circle, the conjugate of z taken L - 1 times.
    double wRe = 1.0;
    double wIm = 0.0;
    for (std::int32_t k = 1; k < delay; ++k) {
        // Held apart because the next line still needs the old wRe.
        const double re = wRe * z.cosine + wIm * z.sine;
        wIm = wIm * z.cosine - wRe * z.sine;
        wRe = re;
    }
    const double numRe = z.cosine - 1.0;
    const double numIm = z.sine;
    const double denRe = numRe + gain * wRe;
    const double denIm = numIm + gain * wIm;
    return std::sqrt((numRe * numRe + numIm * numIm) / (denRe * denRe + denIm * denIm));
}

double rejection(double frequency, const LoopOptions& loop) {
    return rejection(frequency, gainOf(loop), loop.delay);
}

std::optional<double> unityFrequency(const LoopOptions& loop) {
    if (loop.gain <= 0) {
        return std::nullopt;
    }
    // Zero can be the lower end without a test: the numerator vanishes there, so |E| = 0 for a
    // positive gain.
    double below = 0.0;
    for (int step = 1; step <= kSearchSteps; ++step) {
        const double above = kHighestFrequency * step / kSearchSteps;
        if (rejection(above, loop) < 1.0) {
            below = above;
            continue;
        }
        // The bisection keeps |E| below 1 at `low` and not below 1 at `high`, which is why `high`
        // is the answer. Gain 50 with delay 1 starts from 0.1150 and 0.1155 and ends near 0.11503.
        double low = below;
        double high = above;
        for (int i = 0; i < 64 && low < high; ++i) {
            const double middle = 0.5 * (low + high);
            // The midpoint rounds onto an end once the two are neighbouring doubles.
            if (middle <= low || middle >= high) {
                break;
            }
            (rejection(middle, loop) < 1.0 ? low : high) = middle;
        }
        return high;
    }
    // Reached when |E| stays below 1 over the whole grid, as with gain 250 and delay 2.
    return std::nullopt;
}

std::optional<double> measuredRejection(const std::vector<double>& incoming,
                                        const std::vector<double>& residual) {
    double in = 0.0;
    double out = 0.0;
    for (std::size_t k = 0; k < incoming.size() && k < residual.size(); ++k) {
        in += incoming[k] * incoming[k];
        out += residual[k] * residual[k];
    }
    if (incoming.empty() || residual.size() != incoming.size() || in <= 0.0) {
        return std::nullopt;
    }
    // The frame count cancels in the ratio of mean squares, so plain sums do: incoming 3, 4 and
    // residual 0, 1 give sqrt(1 / 25) = 0.2.
    return std::sqrt(out / in);
}

std::optional<double> measuredRejection(const StripChart& chart, std::size_t frames) {
    const auto& points = chart.points();
    // The size test also keeps the unsigned subtraction below from wrapping.
    if (frames == 0 || points.size() < frames) {
        return std::nullopt;
    }
    std::vector<double> incoming;
    std::vector<double> residual;
    for (std::size_t k = points.size() - frames; k < points.size(); ++k) {
        // A change on the window's first point is harmless, since the whole window then follows
        // it. With 250 points and 100 frames, a mark at index 150 passes and one at 151 does not.
        const bool otherLoop = points[k].changed && k > points.size() - frames;
        if (!points[k].residual || otherLoop) {
            return std::nullopt;
        }
        incoming.push_back(points[k].incoming);
        residual.push_back(*points[k].residual);
    }
    return measuredRejection(incoming, residual);
}

RejectionAxes drawRejectionPlot(raster::Canvas& canvas, const LoopOptions& loop,
                                const std::optional<RejectionPoint>& point, int width, int height) {
    canvas.setBrushColor(raster::clBlack);
    canvas.setBrushStyleSolid();
    canvas.fillRect(0, 0, width, height);

    std::vector<double> curve;
    // Starting from 1 keeps the |E| = 1 line on the field. The whole curve is computed before
    // drawing, because no row can be placed until the scale is known.
    double largest = 1.0;
    for (int x = 0; x < width; ++x) {
        curve.push_back(rejection(frequencyAt(x, width), loop));
        largest = std::max(largest, curve.back());
    }
    if (point) {
        largest = std::max(largest, point->measured);
    }
    RejectionAxes axes;
    const Scale scale = niceScale(std::min(largest, kRejectionAxisLimit));
    axes.top = scale.top;
    canvas.setPenColor(raster::clDarkGray);
    // The small tolerance keeps the top tick when i * step rounds just above the top.
    for (int i = 0; i * scale.step <= scale.top * (1 + 1e-9); ++i) {
        const double value = i * scale.step;
        axes.rejectionTicks.push_back({value, rowOf(value, scale.top, height)});
        horizontal(canvas, raster::clDarkGray, axes.rejectionTicks.back().position, width);
    }
    for (int i = 0; i <= 5; ++i) {
        const double frequency = i / 10.0;
        const int column = columnOf(frequency, width);
        axes.frequencyTicks.push_back({frequency, column});
        canvas.setPenColor(raster::clDarkGray);
        canvas.moveTo(column, 0);
        canvas.lineTo(column, height);
    }
    horizontal(canvas, kUnityLine, rowOf(1.0, scale.top, height), width);

    std::vector<raster::Point> vertices;
    for (int x = 0; x < width; ++x) {
        vertices.push_back({x, rowOf(curve[static_cast<std::size_t>(x)], scale.top, height)});
    }
    // Drawn after the grid and the unity line, so that the curve covers them where they cross; the
    // measured point then covers the curve.
    canvas.setPenColor(kRejectionCurve);
    canvas.polyline(vertices.data(), vertices.size());
    // A line leaves its end unpainted: one more step paints the last column.
    canvas.lineTo(vertices.back().x + 1, vertices.back().y);

    if (point) {
        const int x = columnOf(point->frequency, width);
        const int y = rowOf(point->measured, scale.top, height);
        canvas.setBrushColor(kMeasuredRejection);
        canvas.fillRect(x - 2, y - 2, x + 3, y + 3);
        canvas.setBrushColor(raster::clBlack);
    }
    return axes;
}

}  // namespace sensor
