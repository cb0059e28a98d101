// The wavefront and animation options, and what they add to the table.
#include <gtest/gtest.h>

#include "exporter/frame_table.h"
#include "exporter/options.h"

namespace exporter {
namespace {

using Args = std::vector<std::string>;

TEST(ExporterWavefrontOptions, DefaultsAndAcceptedCombinations) {
    const ParseResult plain = parseOptions({"--output", "a.png"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->wavefront, sensor::WavefrontOptions{});
    EXPECT_EQ(plain.options->wavefront.mode, sensor::WavefrontMode::Random);
    EXPECT_EQ(plain.options->frame, 0);
    EXPECT_FALSE(plain.options->frames);

    const ParseResult coma = parseOptions({"--amplitude=-60", "--wavefront", "coma", "--frame",
                                           "100000", "--output", "a.bmp", "--table", "a.csv"});
    ASSERT_TRUE(coma.options) << coma.error;
    EXPECT_EQ(coma.options->wavefront.mode, sensor::WavefrontMode::Coma);
    EXPECT_EQ(coma.options->wavefront.amplitude, -60);
    EXPECT_EQ(coma.options->frame, 100000);

    // The screen's seed goes with given displacements in turbulence.
    const ParseResult turbulence = parseOptions(
        {"--wavefront", "turbulence", "--d-over-r0", "30", "--wind", "0", "--seed", "9",
         "--displacements", "1,2,3", "--frame", "99001", "--frames", "1000", "--output", "t.GIF"});
    ASSERT_TRUE(turbulence.options) << turbulence.error;
    EXPECT_EQ(turbulence.options->wavefront.dOverR0, 30);
    EXPECT_EQ(turbulence.options->wavefront.wind, 0);
    EXPECT_EQ(turbulence.options->frames, 1000);
    EXPECT_EQ(turbulence.options->format, ImageFormat::Gif);
}

TEST(ExporterWavefrontOptions, RejectsWhatDoesNotApplyOrIsOutOfRange) {
    struct Case {
        Args args;
        std::string mustMention;
    };
    const Case cases[] = {
        {{"--wavefront", "zernike"}, "--wavefront needs one of random, flat"},
        {{"--wavefront", "Defocus"}, "--wavefront"},
        {{"--amplitude", "3"}, "--amplitude applies only"},
        {{"--wavefront", "turbulence", "--amplitude", "3"}, "--amplitude applies only"},
        {{"--d-over-r0", "8"}, "--d-over-r0 applies only to --wavefront turbulence"},
        {{"--wind", "4", "--wavefront", "tilt"}, "--wind applies only"},
        {{"--wavefront", "flat", "--amplitude", "61"}, "-60 to 60"},
        {{"--wavefront", "flat", "--amplitude", "1.5"}, "--amplitude"},
        {{"--wavefront", "turbulence", "--d-over-r0", "0"}, "1 to 30"},
        {{"--wavefront", "turbulence", "--d-over-r0", "31"}, "--d-over-r0"},
        {{"--wavefront", "turbulence", "--d-over-r0", "7.5"}, "--d-over-r0"},
        {{"--wavefront", "turbulence", "--wind", "41"}, "0 to 40"},
        {{"--frame", "100001"}, "0 to 100000"},
        {{"--frame", "-1"}, "--frame"},
        {{"--seed", "1", "--displacements", "1,2,3", "--wavefront", "defocus"}, "together"},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.insert(args.end(), {"--output", "a.png"});
        const ParseResult result = parseOptions(args);
        EXPECT_FALSE(result.options) << c.mustMention;
        EXPECT_NE(result.error.find(c.mustMention), std::string::npos)
            << "error was: " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

TEST(ExporterWavefrontOptions, AnimationNeedsAGifAndStaysInRange) {
    struct Case {
        Args args;
        std::string mustMention;
    };
    const Case cases[] = {
        {{"--frames", "2", "--output", "a.png"}, "--frames needs an --output file ending in .gif"},
        {{"--output", "a.gif"}, "needs --frames"},
        {{"--frames", "0", "--output", "a.gif"}, "1 to 1000"},
        {{"--frames", "1001", "--output", "a.gif"}, "--frames"},
        {{"--frame", "99999", "--frames", "3", "--output", "a.gif"}, "past frame 100000"},
        {{"--frames", "2", "--output", "a.gif", "--table", "a.csv"}, "--table cannot be used"},
        {{"--output", "a.tiff"}, ".png, .bmp or .ppm, or .gif with --frames"},
    };
    for (const Case& c : cases) {
        const ParseResult result = parseOptions(c.args);
        EXPECT_FALSE(result.options) << c.mustMention;
        EXPECT_NE(result.error.find(c.mustMention), std::string::npos)
            << "error was: " << result.error;
    }
    const ParseResult last =
        parseOptions({"--frame", "99998", "--frames", "3", "--output", "a.gif"});
    EXPECT_TRUE(last.options) << "frames 99998 to 100000: " << last.error;
}

// Known modes: no per-lenslet step, and the true and rebuilt x side by side. By hand:
// W(y) - W(0) = 10 (2u^2 - 1) + 10 is -17.78 at y = 160 and 320, so d = 380 * -17.78 /
// 160 = -42 on lenslet 1, the true x is 50 + 2 * 17.78, and the chain 50 + 84 * 160 / 380.
TEST(ExporterWavefrontTable, KnownModeRows) {
    sensor::FrameRequest request;
    request.settings.noise = 0;
    request.wavefront = {sensor::WavefrontMode::Defocus, 10};
    sensor::FrameMaker maker;
    EXPECT_EQ(frameTable(maker.make(request).lenslets),
              "lenslet,y1,y2,yc,d,v,g,reference_spot_y,displaced_spot_y,"
              "segment_start_x,segment_start_y,segment_end_x,segment_end_y,"
              "slope_displacement,wavefront_x,rebuilt_x\n"
              "1,0,160,80,-42,,,80,38,50,0,85,160,-42,85.56,85\n"
              "2,160,320,240,0,,,240,240,85,160,85,320,0,85.56,85\n"
              "3,320,480,400,42,,,400,442,85,320,50,480,42,50.00,50\n");
}

TEST(ExporterWavefrontTable, TwoDecimalsWithAPointWhateverTheValue) {
    EXPECT_EQ(twoDecimals(218.888), "218.89");
    EXPECT_EQ(twoDecimals(50.0), "50.00");
    EXPECT_EQ(twoDecimals(-3.14159), "-3.14");
    EXPECT_EQ(twoDecimals(1234567.5), "1234567.50");
}

}  // namespace
}  // namespace exporter
