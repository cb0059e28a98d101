// The calibration's two pictures: the matrix's cells in its colour map, and the
// singular values on a log axis found without a logarithm.
#include "sensor/calibration_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "raster/raster.h"
#include "raster/raster_canvas.h"

namespace sensor {
namespace {

TEST(CalibrationPlot, EntryColoursRunFromBlackToFullColourEitherWay) {
    struct Case {
        double entry;
        raster::Color colour;
    };
    // Orange is (255, 96, 0), sky blue (0, 160, 255); half way each channel halves,
    // rounded to nearest: 128, 48 and 80.
    for (const Case& c :
         {Case{0.0, raster::clBlack}, Case{2.0, kPositiveEntry}, Case{-2.0, kNegativeEntry},
          Case{7.0, kPositiveEntry}, Case{1.0, 0x003080}, Case{-1.0, 0x805000}}) {
        EXPECT_EQ(matrixEntryColour(c.entry, 2.0), c.colour) << c.entry;
    }
}

// Three lenslets: f / s = 380 / 160 = 2.375 on a 0 .. 5 scale, one cell per entry.
TEST(CalibrationPlot, MatrixImageHasOneCellPerEntry) {
    FrameRequest request;
    request.settings.lenslets = 3;
    request.settings.noise = 0;
    const Calibration calibration = calibrate(request);
    raster::Raster field(40, 30);
    raster::RasterCanvas canvas(field);
    const double scale = drawInteractionMatrix(canvas, calibration, 40, 30);
    EXPECT_EQ(scale, 5.0);
    for (std::int32_t i = 0; i < 3; ++i) {
        for (std::int32_t k = 0; k < 4; ++k) {
            const raster::Color expected = matrixEntryColour(calibration.interaction(i, k), 5.0);
            // Each cell is 10 x 10: its corners and centre.
            for (const auto& [x, y] : {std::pair{10 * k, 10 * i}, std::pair{10 * k + 9, 10 * i + 9},
                                       std::pair{10 * k + 5, 10 * i + 5}}) {
                EXPECT_EQ(field.pixel(x, y), expected) << "cell (" << i << ", " << k << ")";
            }
        }
    }
    EXPECT_NE(field.pixel(5, 5), raster::clBlack);
    EXPECT_EQ(field.pixel(25, 5), raster::clBlack);
}

// Values 100, 10^1.5 and 10 span one decade: top row, half way, bottom row; a zero
// value lies on the bottom row too; the red line after mode 2 of 3.
TEST(CalibrationPlot, SingularValuesSitOnTheirDecades) {
    Calibration calibration;
    calibration.decomposition.values = {100.0, std::sqrt(10.0) * 10.0, 10.0};
    calibration.idealValues = {100.0, 100.0, 0.0};
    raster::Raster field(60, 41);
    raster::RasterCanvas canvas(field);
    const SingularAxis axis = drawSingularValues(canvas, calibration, 2, 60, 41);
    EXPECT_EQ(axis.lowestDecade, 1);
    EXPECT_EQ(axis.highestDecade, 2);
    ASSERT_EQ(axis.ticks.size(), 2u);
    EXPECT_EQ(axis.ticks[0].row, 40);
    EXPECT_EQ(axis.ticks[1].row, 0);
    // Modes in 20-pixel bands, drawn at x = 10, 30 and 50.
    EXPECT_EQ(field.pixel(10, 0), kMeasuredValues) << "measured over ideal";
    EXPECT_EQ(field.pixel(30, 20), kMeasuredValues);
    EXPECT_EQ(field.pixel(30, 0), kIdealValues);
    EXPECT_EQ(field.pixel(50, 40), kMeasuredValues);
    EXPECT_EQ(field.pixel(40, 10), kModesCut);
    // Two decades between 0.2 and 5: 10^-1 to 10^1.
    calibration.decomposition.values = {5.0, 0.2};
    calibration.idealValues = {5.0, 1.0};
    const SingularAxis wider = drawSingularValues(canvas, calibration, 2, 60, 41);
    EXPECT_EQ(wider.lowestDecade, -1);
    EXPECT_EQ(wider.highestDecade, 1);
    EXPECT_EQ(wider.ticks[1].row, 20);
}

}  // namespace
}  // namespace sensor
