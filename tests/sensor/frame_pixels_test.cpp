// Frames drawn into a real raster: colours and layering. Where the lens fill stops,
// for every N and extreme displacements, is in frame_properties_test.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "raster/raster_canvas.h"
#include "requests.h"
#include "sensor/frame.h"

namespace sensor {
namespace {

using namespace raster;

Settings settingsFor(int n, int noise = 70) {
    return Settings{.lenslets = n, .noise = noise};
}

Raster drawnWith(int n, std::vector<std::int32_t> d) {
    Raster raster(kFieldSize, kFieldSize);
    RasterCanvas canvas(raster);
    drawFrame(canvas, givenFrame(settingsFor(n), std::move(d)));
    return raster;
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

}  // namespace
}  // namespace sensor
