// The strip chart: its axis, its length, and where its traces fall.
#include "sensor/strip_chart.h"

#include <gtest/gtest.h>

#include "raster/raster.h"
#include "raster/raster_canvas.h"

namespace sensor {
namespace {

FrameNumbers frameWith(double incoming, std::optional<double> residual) {
    FrameNumbers frame;
    frame.figures = WavefrontFigures{};
    frame.figures->incomingRms = incoming;
    frame.figures->residualRms = residual;
    return frame;
}

TEST(StripChart, AxisEndsAtTheNextOneTwoOrFive) {
    struct Case {
        double largest, top;
        std::vector<double> ticks;
    };
    for (const Case& c :
         {Case{0.7, 1.0, {0, 0.2, 0.4, 0.6, 0.8, 1.0}}, Case{3.1, 5.0, {0, 1, 2, 3, 4, 5}},
          Case{12.0, 20.0, {0, 5, 10, 15, 20}}, Case{2.0, 2.0, {0, 0.5, 1, 1.5, 2}}}) {
        StripChart chart;
        chart.add(frameWith(c.largest, std::nullopt));
        raster::Raster field(50, 41);
        raster::RasterCanvas canvas(field);
        const ChartAxis axis = drawStripChart(canvas, chart, 50, 41);
        EXPECT_DOUBLE_EQ(axis.top, c.top) << c.largest;
        ASSERT_EQ(axis.ticks.size(), c.ticks.size()) << c.largest;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            EXPECT_NEAR(axis.ticks[i].value, c.ticks[i], 1e-12) << c.largest;
        }
        EXPECT_EQ(axis.ticks.front().row, 40);
        EXPECT_EQ(axis.ticks.back().row, 0);
    }
}

// Two hundred frames at most; the newest at the right edge, each trace at its
// value's row: 1 rad on a 0..2 axis over 41 rows is row 20, 0.5 rad is row 30.
TEST(StripChart, KeepsTheLastFramesAndDrawsEachTraceAtItsRow) {
    StripChart chart;
    chart.add(FrameNumbers{});  // a random-mode frame has no figures
    EXPECT_TRUE(chart.points().empty());
    for (int k = 0; k < 250; ++k) {
        chart.add(frameWith(k < 100 ? 9.0 : 2.0, 1.0));
    }
    ASSERT_EQ(chart.points().size(), StripChart::kLength);
    EXPECT_EQ(chart.points().front().incoming, 9.0) << "frames 50 .. 249 kept";
    StripChart recent;
    for (int k = 0; k < 10; ++k) {
        recent.add(frameWith(1.0, 0.5));
    }
    raster::Raster field(200, 41);
    raster::RasterCanvas canvas(field);
    const ChartAxis axis = drawStripChart(canvas, recent, 200, 41);
    EXPECT_DOUBLE_EQ(axis.top, 1.0);
    EXPECT_EQ(field.pixel(199, 0), kIncomingTrace) << "1 rad at the top of a 0..1 axis";
    EXPECT_EQ(field.pixel(199, 20), kResidualTrace) << "0.5 rad half way";
    EXPECT_EQ(field.pixel(150, 20), raster::clBlack) << "nothing left of the ten frames";
}

}  // namespace
}  // namespace sensor

namespace sensor {
namespace {

// A symmetric wavefront has no tilt but rounding's: the tilt axis ends at 1 rad, not
// at a power of ten that reads as 0.
TEST(TiltChart, NoTiltButRoundingsEndsTheAxisAtOne) {
    FrameRequest defocus;
    defocus.settings = {16, 0};
    defocus.wavefront = {WavefrontMode::Defocus, 10};
    StripChart chart;
    chart.add(FrameMaker().make(defocus));
    ASSERT_LT(std::abs(chart.points().front().tilt), 1e-9);
    raster::Raster raster(320, 100);
    raster::RasterCanvas canvas(raster);
    const ChartAxis axis = drawTiltChart(canvas, chart, 320, 100);
    EXPECT_EQ(axis.top, 1.0);
    ASSERT_EQ(axis.ticks.size(), 3u);
    EXPECT_EQ(axis.ticks.front().value, -1.0);
    EXPECT_EQ(axis.ticks.back().value, 1.0);
}

}  // namespace
}  // namespace sensor
