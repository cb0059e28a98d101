#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "raster/raster.h"
#include "raster/raster_canvas.h"

namespace raster {
namespace {

// The polyline's shortcut for one-pixel steps must light exactly what the line
// after line would: walks of small steps, large jumps, repeats and points far
// outside the raster.
TEST(Polyline, LightsWhatItsLinesLight) {
    std::mt19937 generator(11u);
    for (int walk = 0; walk < 200; ++walk) {
        const int reach = walk % 4 == 0 ? 3000 : 2;
        std::uniform_int_distribution<int> step(-reach, reach);
        std::vector<Point> points{{static_cast<int>(generator() % 40) - 5, -3}};
        for (int i = 0; i < 60; ++i) {
            points.push_back(
                {points.back().x + step(generator), points.back().y + step(generator)});
        }
        Raster byLines(32, 32, clBlack);
        RasterCanvas lines(byLines);
        lines.setPenColor(clYellow);
        lines.moveTo(points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i) {
            lines.lineTo(points[i].x, points[i].y);
        }
        Raster byPolyline(32, 32, clBlack);
        RasterCanvas polyline(byPolyline);
        polyline.setPenColor(clYellow);
        polyline.polyline(points.data(), points.size());
        ASSERT_EQ(std::vector<std::uint32_t>(byLines.words(), byLines.words() + 32 * 32),
                  std::vector<std::uint32_t>(byPolyline.words(), byPolyline.words() + 32 * 32))
            << "walk " << walk;
        EXPECT_EQ(polyline.penX(), points.back().x);
        EXPECT_EQ(polyline.penY(), points.back().y);
    }
}

}  // namespace
}  // namespace raster
