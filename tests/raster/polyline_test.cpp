#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "grid.h"
#include "raster/raster.h"
#include "raster/raster_canvas.h"

namespace raster::test {
namespace {

// A walk from `start`: small steps, or with `reach` large ones, or (reach 0) hops
// between values at and next to the ends of the 32-bit range, where a step of one
// pixel and a step across the whole range look alike in 32-bit arithmetic.
std::vector<Point> walkFrom(std::mt19937& generator, Point start, int reach) {
    static const int kEnds[] = {INT_MIN, INT_MIN + 1, -1, 0, 1, 2, 31, INT_MAX - 1, INT_MAX};
    std::uniform_int_distribution<int> step(-reach, reach);
    std::uniform_int_distribution<std::size_t> end(0, std::size(kEnds) - 1);
    std::vector<Point> points{start};
    for (int i = 0; i < 60; ++i) {
        if (reach == 0) {
            points.push_back({kEnds[end(generator)], kEnds[end(generator)]});
        } else {
            points.push_back(
                {points.back().x + step(generator), points.back().y + step(generator)});
        }
    }
    return points;
}

// The polyline's shortcut for one-pixel steps must light exactly what the line
// after line would: walks of small steps, large jumps, repeats, points far
// outside the raster and points at the ends of the coordinate range.
TEST(Polyline, LightsWhatItsLinesLight) {
    std::mt19937 generator(11u);
    for (int walk = 0; walk < 300; ++walk) {
        const int reach = walk % 3 == 2 ? 0 : walk % 6 == 0 ? 3000 : 2;
        const std::vector<Point> points =
            walkFrom(generator, {static_cast<int>(generator() % 40) - 5, -3}, reach);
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

// Vertices at the ends of the 32-bit range: each segment crosses the 7 x 5
// raster along a row, a column or a diagonal, so its visible pixels are known
// exactly (the far end points themselves are never visible). A segment spanning
// the whole range differs from a one-pixel step only beyond 32 bits.
TEST(Polyline, SegmentsAcrossTheWholeCoordinateRange) {
    const struct {
        std::vector<Point> points;
        Grid expected;
    } cases[] = {
        // Row 2, drawn either way.
        {{{INT_MIN, 2}, {INT_MAX, 2}}, {".......", ".......", "#######", ".......", "......."}},
        {{{INT_MAX, 2}, {INT_MIN, 2}}, {".......", ".......", "#######", ".......", "......."}},
        // Column 3, upwards.
        {{{3, INT_MAX}, {3, INT_MIN}}, {"...#...", "...#...", "...#...", "...#...", "...#..."}},
        // x = y and x + y = 4.
        {{{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
         {"#......", ".#.....", "..#....", "...#...", "....#.."}},
        {{{INT_MAX, INT_MIN + 5}, {INT_MIN + 5, INT_MAX}},
         {"....#..", "...#...", "..#....", ".#.....", "#......"}},
        // Rows 0 and 4 joined by segments out of sight, then the diagonal back.
        {{{INT_MIN, 0},
          {INT_MAX, 0},
          {INT_MAX, 4},
          {INT_MIN, 4},
          {INT_MIN, INT_MIN},
          {INT_MAX, INT_MAX}},
         {"#######", ".#.....", "..#....", "...#...", "#######"}},
    };
    for (const auto& c : cases) {
        Raster raster(7, 5);
        RasterCanvas canvas(raster);
        canvas.polyline(c.points.data(), c.points.size());
        EXPECT_TRUE(sameGrid(gridOf(raster), c.expected))
            << "from (" << c.points.front().x << ", " << c.points.front().y << ")";
        EXPECT_EQ(canvas.penX(), c.points.back().x);
        EXPECT_EQ(canvas.penY(), c.points.back().y);
    }
}

}  // namespace
}  // namespace raster::test
