#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>

#include "grid.h"
#include "raster/line.h"
#include "raster/raster_canvas.h"
#include "raster/wide_int.h"

namespace raster::test {
namespace {

// The line's pixels straight from its closed form, visiting only the steps whose
// major coordinate is on the raster: step i of n = max(|dx|, |dy|) has major
// coordinate start + i*sign and minor start + ceil((2*i*d - n) / (2*n)) for the
// signed minor delta d, i.e. rounded to nearest with ties to the smaller value.
PixelSet referenceLine(int width, int height, int x0, int y0, int x1, int y1) {
    const std::int64_t dx = std::int64_t{x1} - x0;
    const std::int64_t dy = std::int64_t{y1} - y0;
    const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    const std::int64_t major = xMajor ? dx : dy;
    const std::int64_t minor = xMajor ? dy : dx;
    const std::int64_t n = major < 0 ? -major : major;
    const std::int64_t u0 = xMajor ? x0 : y0;
    const std::int64_t v0 = xMajor ? y0 : x0;
    PixelSet pixels;
    for (std::int64_t u = 0; u < (xMajor ? width : height); ++u) {
        const std::int64_t i = major < 0 ? u0 - u : u - u0;
        if (i < 0 || i >= n) {
            continue;
        }
        const i128 num = 2 * i128{i} * minor - n;
        const i128 den = 2 * i128{n};
        const i128 up = num / den + ((num % den) > 0 ? 1 : 0);  // ceil for den > 0
        const std::int64_t v = v0 + static_cast<std::int64_t>(up);
        const std::int64_t x = xMajor ? u : v;
        const std::int64_t y = xMajor ? v : u;
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
        }
    }
    return pixels;
}

PixelSet drawn(int width, int height, int x0, int y0, int x1, int y1) {
    Raster raster(width, height);
    RasterCanvas canvas(raster);
    canvas.moveTo(x0, y0);
    canvas.lineTo(x1, y1);
    return pixelsOf(raster, clBlack);
}

struct LineCase {
    int x0, y0, x1, y1;
    Grid expected;
};

TEST(RasterLine, WorkedExampleAndTiesInEveryOctant) {
    const LineCase cases[] = {
        // Flat lines: a tie between two stacked pixels takes the upper one.
        {0, 0, 4, 2, {"##...", "..##.", "....."}},
        {4, 0, 0, 2, {"...##", ".##..", "....."}},
        {0, 2, 4, 0, {"...#.", ".##..", "#...."}},
        {4, 2, 0, 0, {".#...", "..##.", "....#"}},
        // Steep lines: a tie between two side-by-side pixels takes the left one.
        {0, 0, 2, 4, {"#..", "#..", ".#.", ".#.", "..."}},
        {2, 0, 0, 4, {"..#", ".#.", ".#.", "#..", "..."}},
        {0, 4, 2, 0, {"...", ".#.", ".#.", "#..", "#.."}},
        {2, 4, 0, 0, {"...", "#..", ".#.", ".#.", "..#"}},
        // Diagonal, axis-parallel and zero length.
        {3, 0, 0, 3, {"...#", "..#.", ".#..", "...."}},
        {0, 1, 4, 1, {"....", "####", "...."}},
        {2, 2, 2, 0, {"...", "..#", "..#"}},
        {1, 1, 1, 1, {"...", "...", "..."}},
    };
    for (const LineCase& c : cases) {
        Raster raster(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
        RasterCanvas canvas(raster);
        canvas.moveTo(c.x0, c.y0);
        canvas.lineTo(c.x1, c.y1);
        EXPECT_TRUE(sameGrid(gridOf(raster), c.expected))
            << "(" << c.x0 << "," << c.y0 << ") -> (" << c.x1 << "," << c.y1 << ")";
    }
}

TEST(RasterLine, SmallSegmentsMatchClosedFormBothWays) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(-4, 13);
    for (int n = 0; n < 3000; ++n) {
        const int x0 = coord(rng), y0 = coord(rng), x1 = coord(rng), y1 = coord(rng);
        const PixelSet forward = drawn(10, 9, x0, y0, x1, y1);
        const PixelSet backward = drawn(10, 9, x1, y1, x0, y0);
        ASSERT_EQ(forward, referenceLine(10, 9, x0, y0, x1, y1))
            << "(" << x0 << "," << y0 << ") -> (" << x1 << "," << y1 << ")";
        // Apart from the end points, which each direction treats differently, the
        // two directions light the same pixels.
        PixelSet a = forward, b = backward;
        a.erase({x0, y0});
        b.erase({x1, y1});
        ASSERT_EQ(a, b) << "(" << x0 << "," << y0 << ") <-> (" << x1 << "," << y1 << ")";
    }
}

TEST(RasterLine, FarEndpointsLightExactlyTheVisiblePixelsOfTheWholeLine) {
    const struct {
        int x0, y0, x1, y1;
    } fixed[] = {
        {-2000000000, 5, 2000000000, 7},
        {2000000000, 7, -2000000000, 5},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX},
        {INT_MIN, 3, INT_MAX, 4},
        {3, INT_MIN, 4, INT_MAX},
        {5, 5, INT_MAX, INT_MAX - 7},
        {-1000000000, -999999990, 1000000000, 1000000030},
        {INT_MIN, INT_MIN, INT_MIN + 1, INT_MIN},
    };
    for (const auto& c : fixed) {
        EXPECT_EQ(drawn(40, 30, c.x0, c.y0, c.x1, c.y1),
                  referenceLine(40, 30, c.x0, c.y0, c.x1, c.y1))
            << "(" << c.x0 << "," << c.y0 << ") -> (" << c.x1 << "," << c.y1 << ")";
    }
    EXPECT_FALSE(referenceLine(40, 30, -2000000000, 5, 2000000000, 7).empty());

    // Random long lines through or near the raster, from anywhere in 32 bits.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    std::uniform_int_distribution<int> near(-5, 45);
    int visible = 0;
    for (int n = 0; n < 2000; ++n) {
        int x0 = any(rng), y0 = any(rng), x1 = any(rng), y1 = any(rng);
        if (n % 2 == 0) {
            // Aim through a point near the raster by mirroring the far end.
            const int px = near(rng), py = near(rng);
            x0 = px + (x0 >> 2);
            y0 = py + (y0 >> 2);
            x1 = px - (x0 - px);
            y1 = py - (y0 - py);
        }
        const PixelSet expected = referenceLine(40, 30, x0, y0, x1, y1);
        visible += expected.empty() ? 0 : 1;
        ASSERT_EQ(drawn(40, 30, x0, y0, x1, y1), expected)
            << "(" << x0 << "," << y0 << ") -> (" << x1 << "," << y1 << ")";
    }
    EXPECT_GT(visible, 500);
}

// Lines are clipped in 64 bits only when every coordinate lies strictly within
// kNarrowLineLimit. Lines through the raster with their largest coordinate just
// inside, at and far beyond the limit, in every direction and slope, must light
// the pixels of the closed form on both sides of it.
TEST(RasterLine, LinesOnEitherSideOfThe64BitClippingLimit) {
    const int limit = static_cast<int>(kNarrowLineLimit);
    for (const int m : {limit - 1, limit, limit + 1, INT_MAX}) {
        const struct {
            int x0, y0, x1, y1;
        } lines[] = {
            {-m, -m, m, m}, {-m, -m, m, m - 1}, {-m, -m / 2, m, m / 2}, {-m / 2, -m, m / 2, m},
            {-m, 5, m, 25}, {-m, -m, 17, 12},   {17, 12, -m, m},        {m, -m + 3, -m + 3, m},
        };
        for (const auto& l : lines) {
            for (const bool reversed : {false, true}) {
                const int x0 = reversed ? l.x1 : l.x0, y0 = reversed ? l.y1 : l.y0;
                const int x1 = reversed ? l.x0 : l.x1, y1 = reversed ? l.y0 : l.y1;
                const PixelSet expected = referenceLine(40, 30, x0, y0, x1, y1);
                EXPECT_FALSE(expected.empty()) << x0 << "," << y0 << " " << x1 << "," << y1;
                EXPECT_EQ(drawn(40, 30, x0, y0, x1, y1), expected)
                    << "(" << x0 << "," << y0 << ") -> (" << x1 << "," << y1 << ")";
            }
        }
    }
}

}  // namespace
}  // namespace raster::test
