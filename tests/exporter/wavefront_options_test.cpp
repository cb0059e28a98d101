// The wavefront and animation options, and what they add to the table.
#include <gtest/gtest.h>

#include "exporter/frame_table.h"
#include "exporter/options.h"

namespace exporter {
namespace {

TEST(ExporterWavefrontOptions, DefaultsAndAcceptedCombinations) {
    const ParseResult plain = parseOptions({"--output", "a.png"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->request.wavefront, sensor::WavefrontOptions{});
    EXPECT_EQ(plain.options->request.wavefront.mode, sensor::WavefrontMode::Random);
    EXPECT_EQ(plain.options->request.frame, 0);
    EXPECT_FALSE(plain.options->frames);

    const ParseResult coma = parseOptions({"--amplitude=-60", "--wavefront", "coma", "--frame",
                                           "100000", "--output", "a.bmp", "--table", "a.csv"});
    ASSERT_TRUE(coma.options) << coma.error;
    EXPECT_EQ(coma.options->request.wavefront.mode, sensor::WavefrontMode::Coma);
    EXPECT_EQ(coma.options->request.wavefront.amplitude, -60);
    EXPECT_EQ(coma.options->request.frame, 100000);

    // The screen's seed goes with given displacements in turbulence.
    const ParseResult turbulence = parseOptions(
        {"--wavefront", "turbulence", "--d-over-r0", "30", "--wind", "0", "--seed", "9",
         "--displacements", "1,2,3", "--frame", "99001", "--frames", "1000", "--output", "t.GIF"});
    ASSERT_TRUE(turbulence.options) << turbulence.error;
    EXPECT_EQ(turbulence.options->request.wavefront.dOverR0, 30);
    EXPECT_EQ(turbulence.options->request.wavefront.wind, 0);
    EXPECT_EQ(turbulence.options->frames, 1000);
    EXPECT_EQ(turbulence.options->format, ImageFormat::Gif);
}

// Known modes: no per-lenslet step, and the true and rebuilt x side by side, each
// curve drawn with its mean over the 481 sensed rows at x = 50. By hand, defocus
// A = 10: W(y) - W(0) = 20 (u^2 - 1) is -17.78 at y = 160 and 320 (u = -+1/3) and 0
// at 480, so d = round(380 x -17.78 / 160) = -42, 0, 42. The mean of u^2 over the
// rows u = k / 240 - 1 is 0.334722, so W's mean is -13.3056 and the true x is
// 50 - 2 (W - mean): 58.94, 58.94, 23.39. The chain's vertices are 160 x -42 / 380
// = -17.684 at rows 160 and 320 and 0 at 0 and 480; its mean over the rows is
// -17.684 (79.5 + 160 + 80.5) / 481 = -11.765, so it is drawn at 50 - 2 (v + 11.765):
// 26, 62, 62, 26. A move of 42.22 px on a pitch of 160 is 42.22 x 160 / (380 pi / 2) =
// 11.3 detector pixels, past the edge (8) of the default 16-pixel window: the outer
// spots are out of their windows.
TEST(ExporterWavefrontTable, KnownModeRows) {
    sensor::FrameRequest request;
    request.settings.noise = 0;
    request.wavefront = {sensor::WavefrontMode::Defocus, 10};
    sensor::FrameMaker maker;
    EXPECT_EQ(frameTable(maker.make(request).lenslets),
              "lenslet,y1,y2,yc,d,v,g,reference_spot_y,displaced_spot_y,"
              "segment_start_x,segment_start_y,segment_end_x,segment_end_y,"
              "slope_displacement,wavefront_x,rebuilt_x,mirror_x,true_displacement,centroid,"
              "in_window,photons\n"
              "1,0,160,80,-42,,,80,38,26,0,62,160,-42,58.94,62,,-42.22,,0,\n"
              "2,160,320,240,0,,,240,240,62,160,62,320,0,58.94,62,,0.00,,1,\n"
              "3,320,480,400,42,,,400,442,62,320,26,480,42,23.39,26,,42.22,,0,\n");
}

// The closed loop's frame 1, by hand: tilt A = 48, N = 3, no noise, g = 0.5, L = 1.
// W(y) - W(0) = 2A y / H = 0.2 y rises 32 px over each lenslet, so frame 0's spots
// move 380 x 32 / 160 = 76 px and the chain's vertices are 160 x 76 k / 380 = 32 k:
// the mirror for frame 1 is half of that, 16 k - 24 (mean removed), i.e. 0.1 y - 24,
// and what the sensor sees, 0.1 y, moves the spots 38 px. Each curve is drawn about
// its mean over rows 0 .. 480 at x = 50, at twice the wavefront: the truth (mean 48)
// at 82, 18, -46, the chain 0.1 y (mean 24) at 66, 34, 2, starting at 98, and the
// mirror (mean 0) at 50 - 2 (0.1 y - 24) = 66, 34, 2. With the loop open the mirror
// column is empty (KnownModeRows above). A move of 38 px is 10.2 detector pixels on
// this pitch, out of the default window.
TEST(ExporterWavefrontTable, ClosedLoopRowsGainTheMirror) {
    sensor::FrameRequest request;
    request.settings.noise = 0;
    request.wavefront = {sensor::WavefrontMode::Tilt, 48};
    request.loop = {.closed = true, .gain = 50, .delay = 1};
    request.frame = 1;
    sensor::FrameMaker maker;
    EXPECT_EQ(frameTable(maker.make(request).lenslets),
              "lenslet,y1,y2,yc,d,v,g,reference_spot_y,displaced_spot_y,"
              "segment_start_x,segment_start_y,segment_end_x,segment_end_y,"
              "slope_displacement,wavefront_x,rebuilt_x,mirror_x,true_displacement,centroid,"
              "in_window,photons\n"
              "1,0,160,80,38,,,80,118,98,0,66,160,38,82.00,66,66.00,38.00,,0,\n"
              "2,160,320,240,38,,,240,278,66,160,34,320,38,18.00,34,34.00,38.00,,0,\n"
              "3,320,480,400,38,,,400,438,34,320,2,480,38,-46.00,2,2.00,38.00,,0,\n");
}

TEST(ExporterWavefrontTable, TwoDecimalsWithAPointWhateverTheValue) {
    EXPECT_EQ(twoDecimals(218.888), "218.89");
    EXPECT_EQ(twoDecimals(50.0), "50.00");
    EXPECT_EQ(twoDecimals(-3.14159), "-3.14");
    EXPECT_EQ(twoDecimals(1234567.5), "1234567.50");
}

}  // namespace
}  // namespace exporter
