// The loop's frequency response: the theory's known values, where it crosses 1, the
// measured ratio of a run's figures, and the plot.
#include "sensor/rejection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

// At g = 0.5: 1/30, 1/15 and 1/10 cycles per frame are a sinusoid of period 240
// drifting 8, 16 and 24 rows per frame; the peak is at 0.5 (L = 1), near 0.13 (L = 2).
TEST(Rejection, KnownValuesAtHalfGain) {
    struct Case {
        double frequency;
        std::int32_t delay;
        double expected;
    };
    for (const Case& c :
         {Case{1.0 / 30, 1, 0.401}, Case{1.0 / 30, 2, 0.437}, Case{1.0 / 15, 1, 0.717},
          Case{1.0 / 15, 2, 0.984}, Case{1.0 / 10, 1, 0.931}, Case{1.0 / 10, 2, 1.701},
          Case{0.5, 1, 4.0 / 3}}) {
        EXPECT_NEAR(rejection(c.frequency, LoopOptions{true, 50, c.delay}), c.expected, 5e-4)
            << "nu=" << c.frequency << " L=" << c.delay;
    }
    double peak = 0.0;
    for (int k = 0; k <= 5000; ++k) {
        peak = std::max(peak, rejection(k / 10000.0, 0.5, 2));
    }
    EXPECT_NEAR(peak, 2.197, 5e-4);
    EXPECT_EQ(rejection(0.0, 0.5, 1), 0.0) << "a still wavefront is rejected whole";
    EXPECT_DOUBLE_EQ(rejection(0.2, 0.0, 2), 1.0) << "no gain, no rejection";
}

// |E| = 1 where cos(2 pi nu) = 1 - g / 2 for L = 1 (0.1150 at g = 0.5), and at 0.0675
// for L = 2; an open loop (g = 0) never crosses.
TEST(Rejection, CrossesOneWhereTheLoopStartsToAmplify) {
    const auto one = unityFrequency({true, 50, 1});
    ASSERT_TRUE(one);
    EXPECT_NEAR(*one, 0.1150, 5e-5);
    EXPECT_NEAR(*one, std::acos(0.75) / (2 * M_PI), 1e-12);
    const auto two = unityFrequency({true, 50, 2});
    ASSERT_TRUE(two);
    EXPECT_NEAR(*two, 0.0675, 5e-5);
    EXPECT_NEAR(rejection(*two, 0.5, 2), 1.0, 1e-12);
    for (const std::int32_t gain : {10, 30, 80}) {
        const double g = gain / 100.0;
        EXPECT_NEAR(*unityFrequency({true, gain, 1}), std::acos(1 - g / 2) / (2 * M_PI), 1e-12)
            << "g=" << g;
    }
    EXPECT_FALSE(unityFrequency({true, 0, 1}));
}

TEST(Rejection, MeasuredIsTheRatioOfPooledRms) {
    // sqrt((1 + 9) / (4 + 16)) = sqrt(1/2).
    EXPECT_DOUBLE_EQ(*measuredRejection({2.0, 4.0}, {1.0, 3.0}), std::sqrt(0.5));
    EXPECT_FALSE(measuredRejection({}, {}));
    EXPECT_FALSE(measuredRejection({0.0}, {1.0}));

    StripChart chart;
    auto add = [&chart](double incoming, std::optional<double> residual, bool changed = false) {
        FrameNumbers frame;
        frame.figures = WavefrontFigures{};
        frame.figures->incomingRms = incoming;
        frame.figures->residualRms = residual;
        chart.add(frame, changed);
    };
    add(1.0, std::nullopt);  // an open-loop frame, older than the window
    for (int k = 0; k < 3; ++k) {
        add(4.0, 2.0);
    }
    EXPECT_DOUBLE_EQ(*measuredRejection(chart, 3), 0.5);
    EXPECT_FALSE(measuredRejection(chart, 4)) << "the open frame is in the window";
    EXPECT_FALSE(measuredRejection(chart, 5)) << "fewer frames than asked";

    // A new gain from the second of the last three frames: two loops mixed, until the
    // change is the first of the frames pooled.
    add(4.0, 1.0, true);
    add(4.0, 1.0);
    EXPECT_FALSE(measuredRejection(chart, 3)) << "the change inside the frames pooled";
    EXPECT_DOUBLE_EQ(*measuredRejection(chart, 2), 0.25) << "the change first of them";
}

// A 101 x 41 field: column 20 is 0.1 cycle per frame, |E| = 1 on a 0..2 axis (L = 1,
// peak 4/3) is row 20.
TEST(RejectionPlot, AxesCurveUnityAndPoint) {
    raster::Raster field(101, 41);
    raster::RasterCanvas canvas(field);
    const LoopOptions loop{true, 50, 1};
    const RejectionAxes axes = drawRejectionPlot(canvas, loop, RejectionPoint{0.1, 0.9}, 101, 41);
    EXPECT_DOUBLE_EQ(axes.top, 2.0);
    ASSERT_EQ(axes.frequencyTicks.size(), 6u);
    EXPECT_EQ(axes.frequencyTicks[1].position, 20);
    EXPECT_EQ(axes.frequencyTicks.back().position, 100);
    EXPECT_EQ(axes.rejectionTicks.front().position, 40);
    EXPECT_EQ(axes.rejectionTicks.back().position, 0);
    EXPECT_EQ(field.pixel(5, 20), kUnityLine);
    EXPECT_EQ(field.pixel(0, 40), kRejectionCurve) << "|E(0)| = 0";
    const int peakRow = static_cast<int>(std::lround(40 - 40 * (4.0 / 3) / 2));
    EXPECT_EQ(field.pixel(100, peakRow), kRejectionCurve) << "|E(0.5)| = 4/3";
    EXPECT_EQ(field.pixel(20, 22), kMeasuredRejection) << "0.9 at 0.1";

    // Two frames of delay at g = 0.95, near the edge: the axis stops at its limit.
    const RejectionAxes edge = drawRejectionPlot(canvas, {true, 95, 2}, std::nullopt, 101, 41);
    EXPECT_DOUBLE_EQ(edge.top, kRejectionAxisLimit);
}

FrameRequest drifting(std::int32_t lenslets, std::int32_t period, std::int32_t wind,
                      std::int32_t delay) {
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.settings.noise = 0;
    request.wavefront.mode = WavefrontMode::Sinusoid;
    request.wavefront.amplitude = 20;
    request.wavefront.period = period;
    request.wavefront.wind = wind;
    request.loop = {true, 50, delay};
    return request;
}

// A sinusoid of period 240 drifting V rows per frame is the disturbance nu = V / 240
// at every lenslet edge: over frames 100 to 300 of the loop (g = 0.5, 32 lenslets,
// no noise) the residual's RMS over the incoming one is |E(nu)|. The run is
// deterministic, so there is no sample to size a tolerance from: what separates it
// from the theory is the whole-pixel rounding of each displacement and the mirror's
// straight segments between edges (8 of a period's 240 rows), which take up to 1 %
// off it.
TEST(Rejection, DriftingSinusoidIsRejectedAsTheTheorySays) {
    struct Case {
        std::int32_t wind, delay;
        double expected;
    };
    for (const Case& c : {Case{8, 1, 0.401}, Case{8, 2, 0.437}, Case{16, 1, 0.717},
                          Case{16, 2, 0.984}, Case{24, 1, 0.931}, Case{24, 2, 1.701}}) {
        FrameRequest request = drifting(32, 240, c.wind, c.delay);
        EXPECT_DOUBLE_EQ(*disturbanceFrequency(request.wavefront), c.wind / 240.0);
        FrameMaker maker;
        std::vector<double> incoming;
        std::vector<double> residual;
        for (std::int64_t k = 0; k <= 300; ++k) {
            request.frame = k;
            const FrameNumbers frame = maker.make(request);
            if (k >= 100) {
                incoming.push_back(frame.figures->incomingRms);
                residual.push_back(*frame.figures->residualRms);
            }
        }
        const double measured = *measuredRejection(incoming, residual);
        const double theory = rejection(c.wind / 240.0, LoopOptions{true, 50, c.delay});
        EXPECT_NEAR(theory, c.expected, 5e-4);
        const std::string name = "V" + std::to_string(c.wind) + "_L" + std::to_string(c.delay);
        RecordProperty("measured_" + name, std::to_string(measured));
        RecordProperty("ratio_" + name, std::to_string(measured / theory));
        EXPECT_NEAR(measured, theory, 0.01 * theory) << "V=" << c.wind << " L=" << c.delay;
    }
}

// The residual a converged loop leaves on a still wavefront: the mirror takes the
// wavefront's values at the lenslet edges, straight between them, so the residual is
// W less that interpolant (piston removed), in radians (2 per pixel).
double interpolationResidual(const WavefrontProfile& w, std::int32_t pitch, std::int32_t lenslets) {
    std::vector<double> edges;
    for (std::int32_t j = 0; j <= lenslets; ++j) {
        edges.push_back(w.at(j * pitch));
    }
    std::vector<double> rows;
    for (std::int32_t y = 0; y <= pitch * lenslets; ++y) {
        rows.push_back(w.at(y) - piecewiseLinear(edges, pitch, y));
    }
    double mean = 0.0;
    for (const double r : rows) {
        mean += r;
    }
    mean /= static_cast<double>(rows.size());
    double squares = 0.0;
    for (const double r : rows) {
        squares += (r - mean) * (r - mean);
    }
    return 2.0 * std::sqrt(squares / static_cast<double>(rows.size()));
}

// A period of 32 rows on a pitch of 30 aliases at the edges to a slow wave of period
// 480: the loop takes that alias for the wavefront and puts it on the mirror, where
// it was not, so the residual is the sinusoid plus its alias, about sqrt 2 times the
// incoming RMS (39.5 rad against 28.3), where it was 28.3 with the loop open. At the
// pitch itself (T = 30) the loop sees nothing and leaves the wavefront as it came.
TEST(Rejection, ClosedLoopInjectsTheAlias) {
    FrameRequest request = drifting(16, 32, 0, 1);
    request.frame = 60;
    const FrameNumbers frame = FrameMaker().make(request);
    const double incoming = frame.figures->incomingRms;
    const double residual = *frame.figures->residualRms;
    RecordProperty("incoming", std::to_string(incoming));
    RecordProperty("residual", std::to_string(residual));
    EXPECT_NEAR(incoming, 20 * 2 / std::sqrt(2.0), 0.05);
    EXPECT_NEAR(residual, std::sqrt(2.0) * incoming, 0.02 * std::sqrt(2.0) * incoming);
    const double interpolated = interpolationResidual(sinusoidProfile(20, 32, 480), 30, 16);
    RecordProperty("interpolation_residual", std::to_string(interpolated));
    EXPECT_NEAR(residual, interpolated, 0.005 * residual);

    request = drifting(16, 30, 0, 1);
    request.frame = 60;
    const FrameNumbers blind = FrameMaker().make(request);
    EXPECT_DOUBLE_EQ(*blind.figures->residualRms, blind.figures->incomingRms);
}

}  // namespace
}  // namespace sensor
