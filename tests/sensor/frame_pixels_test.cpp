// Frames drawn into a real raster: colours, layering and where the lens fill stops.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/geometry.h"

namespace sensor {
namespace {

using namespace raster;

Settings settingsFor(int n, int noise = 70) {
    return Settings{n, noise, 100, 480, 480};
}

Raster drawn(const Settings& settings, Displacements& displacements) {
    Raster raster(480, 480);
    RasterCanvas canvas(raster);
    drawFrame(canvas, settings, displacements);
    return raster;
}

Raster drawnWith(int n, std::vector<std::int32_t> d) {
    ExplicitDisplacements given(std::move(d));
    return drawn(settingsFor(n), given);
}

TEST(FramePixels, ThreeLensletsWithGivenDisplacements) {
    const Raster r = drawnWith(3, {19, -20, 0});
    struct Probe {
        int x, y;
        Color expected;
        const char* what;
    };
    for (const Probe& p : {
             Probe{5, 5, clBlack, "field"},
             Probe{5, 160, clDarkGray, "grid row"},
             Probe{100, 40, clAqua, "plane line"},
             Probe{120, 80, clAqua, "lens fill"},
             Probe{139, 80, clAqua, "lens vertex"},
             Probe{479, 99, clGreen, "displaced spot over the rays' end"},
             Probe{479, 80, clGray, "reference spot, apart from the displaced one"},
             Probe{475, 99, clLime, "displaced spot outline"},
             Probe{474, 99, clBlue, "ray just before the spot"},
             Probe{479, 400, clGreen, "undisplaced spot covers the reference"},
             Probe{42, 0, clBlue, "first wavefront segment"},
             Probe{50, 400, clBlue, "last wavefront segment"},
         }) {
        EXPECT_EQ(r.pixel(p.x, p.y), p.expected) << p.what << " at " << p.x << "," << p.y;
    }
}

TEST(FramePixels, LensFillPaintsOverGridRowsInsideTheLens) {
    // For 7 lenslets the second grid row (y = 137) runs through the third lens,
    // whose box spans y 136..203; there the lens lies between x = 101 and its arc at 103.
    const Raster r = drawnWith(7, std::vector<std::int32_t>(7, 0));
    EXPECT_EQ(r.pixel(101, 137), clAqua);
    EXPECT_EQ(r.pixel(102, 137), clAqua);
    EXPECT_EQ(r.pixel(60, 137), clDarkGray) << "the row outside the lens stays";
}

// The fill is bounded by the arc and the plane line only; an edge ray of the lenslet
// above crosses the shared row, so a gap there would flood the whole field.
bool aquaAllowed(const FrameGeometry& frame, int lenslets, int x, int y) {
    if (x == 100) {
        return true;
    }
    for (int i = 1; i <= lenslets; ++i) {
        const LensletRows rows = lensletRows(frame, i);
        if (x >= frame.left && x < frame.left + frame.width && y >= rows.top && y < rows.bottom) {
            return true;
        }
    }
    return false;
}

TEST(FramePixels, LensFillNeverLeaksForAnyCountAndExtremeDisplacements) {
    for (int n = 3; n <= 64; ++n) {
        const std::vector<std::vector<std::int32_t>> patterns = {
            std::vector<std::int32_t>(n, 240), std::vector<std::int32_t>(n, -240),
            [n] {
                std::vector<std::int32_t> d;
                for (int i = 0; i < n; ++i)
                    d.push_back(i % 2 == 0 ? 240 : -240);
                return d;
            }(),
            [n] {
                std::vector<std::int32_t> d;
                for (int i = 0; i < n; ++i)
                    d.push_back(i % 2 == 0 ? -75 : 74);
                return d;
            }()};
        const FrameGeometry frame = frameGeometry(settingsFor(n));
        for (std::size_t p = 0; p < patterns.size(); ++p) {
            const Raster r = drawnWith(n, patterns[p]);
            for (int y = 0; y < 480; ++y) {
                for (int x = 0; x < 480; ++x) {
                    if (r.pixel(x, y) == clAqua) {
                        ASSERT_TRUE(aquaAllowed(frame, n, x, y))
                            << "aqua at " << x << "," << y << " for N=" << n << " pattern " << p;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace sensor
