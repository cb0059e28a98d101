// Palettes: they change colours only, keep the lenses' fill inside the lenses, and
// the colour-blind one sets the rays apart from the spots for dichromats.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "hard_frames.h"
#include "raster/raster_canvas.h"
#include "sensor/detector_plot.h"
#include "sensor/frame.h"
#include "sensor/palette.h"
#include "sensor/strip_chart.h"

namespace sensor {
namespace {

using namespace raster;

constexpr std::array kNamed = {clBlack, clDarkGray, clGray, clWhite,  clAqua,   clBlue,
                               clRed,   clGreen,    clLime, clYellow, clFuchsia};
constexpr std::array kPalettes = {Palette::Projector, Palette::ColourBlind};

// The first pixel where `painted` is not `palette`'s colour for `classic`'s pixel.
::testing::AssertionResult onlyColoursDiffer(const Raster& classic, const Raster& painted,
                                             Palette palette) {
    for (int y = 0; y < classic.height(); ++y) {
        for (int x = 0; x < classic.width(); ++x) {
            const Color expected = paletteColour(palette, classic.pixel(x, y));
            if (painted.pixel(x, y) != expected) {
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << std::hex << painted.pixel(x, y)
                       << ", the palette's colour for " << classic.pixel(x, y) << " is "
                       << expected;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

Raster frameIn(FrameRequest request, Palette palette) {
    request.palette = palette;
    Raster raster(kFieldSize, kFieldSize);
    RasterCanvas canvas(raster);
    drawFrame(canvas, FrameMaker().make(request));
    return raster;
}

// The reported floods and a sample of the other hard frames, random and photon frames.
std::vector<NamedRequest> everyKindOfFrame() {
    const std::vector<NamedRequest> hard = hardWavefronts();
    std::vector<NamedRequest> frames(hard.begin(), hard.begin() + 5);
    for (std::size_t i = 5; i < hard.size(); i += 9) {
        frames.push_back(hard[i]);
    }
    for (const std::uint32_t seed : {0u, 7u, 2024u}) {
        frames.push_back({"random seed " + std::to_string(seed),
                          seededRequest(Settings{.lenslets = 9, .noise = 150}, seed)});
    }
    FrameRequest photons =
        wavefrontRequest(16, {.mode = WavefrontMode::Sinusoid, .amplitude = -40});
    photons.detector.source = NoiseSource::Photons;
    frames.push_back({"photons, spots out of their windows", photons});
    return frames;
}

// The flood fill stops at the lens colour: if the palette painted anything else in
// it, the fill would stop there too and the picture would differ by more than colour.
TEST(Palette, FramesDifferOnlyInColour) {
    const std::vector<NamedRequest> frames = everyKindOfFrame();
    for (const NamedRequest& named : frames) {
        const Raster classic = frameIn(named.request, Palette::Classic);
        for (const Palette palette : kPalettes) {
            SCOPED_TRACE(named.name + " in " + std::string(paletteName(palette)));
            ASSERT_TRUE(onlyColoursDiffer(classic, frameIn(named.request, palette), palette));
        }
    }
}

TEST(Palette, ChartAndPlotDifferOnlyInColour) {
    FrameRequest request = loopRequest(12, {WavefrontMode::Turbulence}, 50, 0);
    request.detector.source = NoiseSource::Photons;
    StripChart chart;
    FrameMaker maker;
    for (request.frame = 0; request.frame < 30; ++request.frame) {
        chart.add(maker.make(request));
    }
    FrameNumbers frame = maker.make(request);
    const auto draw = [&](Palette palette) {
        Raster chartRaster(200, 120);
        RasterCanvas chartCanvas(chartRaster);
        drawStripChart(chartCanvas, chart, 200, 120, palette);
        Raster plot(200, 160);
        RasterCanvas plotCanvas(plot);
        frame.palette = palette;
        drawDetectorPlot(plotCanvas, frame, 6, 200, 160);
        return std::pair{chartRaster, plot};
    };
    const auto [classicChart, classicPlot] = draw(Palette::Classic);
    for (const Palette palette : kPalettes) {
        SCOPED_TRACE(paletteName(palette));
        const auto [chartRaster, plot] = draw(palette);
        EXPECT_TRUE(onlyColoursDiffer(classicChart, chartRaster, palette));
        EXPECT_TRUE(onlyColoursDiffer(classicPlot, plot, palette));
    }
}

TEST(Palette, ClassicKeepsEveryColourAndEveryPaletteItsLensColourAlone) {
    for (const Color named : kNamed) {
        EXPECT_EQ(paletteColour(Palette::Classic, named), named);
    }
    for (const Palette palette : kPalettes) {
        const Color lens = paletteColour(palette, clAqua);
        for (const Color named : kNamed) {
            if (named != clAqua) {
                EXPECT_NE(paletteColour(palette, named), lens)
                    << paletteName(palette) << " paints " << std::hex << named << " as its lenses";
            }
        }
        EXPECT_EQ(paletteColour(palette, 0x123456), 0x123456u) << "a colour it does not name";
    }
}

// Dichromat vision simulated after Viénot, Brettel and Mollon (1999), on linear
// sRGB, and the CIE 1976 colour difference (Delta E*ab) of what is seen.
struct Lab {
    double l, a, b;
};

double linear(unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

using Simulation = std::array<std::array<double, 3>, 3>;
constexpr Simulation kProtan = {
    {{0.11238, 0.88762, 0.0}, {0.11238, 0.88762, 0.0}, {0.00401, -0.00401, 1.0}}};
constexpr Simulation kDeutan = {
    {{0.29031, 0.70969, 0.0}, {0.29031, 0.70969, 0.0}, {-0.02197, 0.02197, 1.0}}};

Lab seenAs(Color colour, const Simulation& m) {
    const double in[3] = {linear(colour & 0xFF), linear((colour >> 8) & 0xFF),
                          linear((colour >> 16) & 0xFF)};
    double rgb[3];
    for (int i = 0; i < 3; ++i) {
        rgb[i] = std::clamp(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2], 0.0, 1.0);
    }
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double difference(Color a, Color b, const Simulation& m) {
    const Lab p = seenAs(a, m);
    const Lab q = seenAs(b, m);
    return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b);
}

// The edge rays end on the spot: the nearer of its fill and outline to the rays'
// colour, as a protanope and a deuteranope see them. Classic red on green is
// 16.5 and 21.3; the Okabe-Ito vermillion on bluish green more than twice that.
double raysFromSpot(Palette palette, const Simulation& m) {
    const Color rays = paletteColour(palette, clRed);
    return std::min(difference(rays, paletteColour(palette, clGreen), m),
                    difference(rays, paletteColour(palette, clLime), m));
}

TEST(Palette, ColourBlindSetsTheRaysApartFromTheSpots) {
    for (const Simulation* m : {&kProtan, &kDeutan}) {
        const double classic = raysFromSpot(Palette::Classic, *m);
        EXPECT_LT(classic, 25.0) << "the classic colours are the problem this palette solves";
        EXPECT_GT(raysFromSpot(Palette::ColourBlind, *m), 2 * classic);
    }
}

}  // namespace
}  // namespace sensor
