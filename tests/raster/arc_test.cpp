#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <random>

#include "grid.h"
#include "raster/raster_canvas.h"
#include "raster/wide_int.h"

namespace raster::test {
namespace {

struct Box {
    int left, top, right, bottom;
};

// The ellipse's outline alone: brush the same white as the background.
PixelSet outline(int width, int height, Box b) {
    Raster raster(width, height);
    RasterCanvas canvas(raster);
    canvas.ellipse(b.left, b.top, b.right, b.bottom);
    return pixelsOf(raster, clBlack);
}

PixelSet arc(int width, int height, Box b, int x3, int y3, int x4, int y4) {
    Raster raster(width, height);
    RasterCanvas canvas(raster);
    canvas.moveTo(3, 4);
    canvas.arc(b.left, b.top, b.right, b.bottom, x3, y3, x4, y4);
    EXPECT_EQ(canvas.penX(), 3);
    EXPECT_EQ(canvas.penY(), 4);
    return pixelsOf(raster, clBlack);
}

PixelSet keep(const PixelSet& pixels, const std::function<bool(int, int)>& pred) {
    PixelSet kept;
    std::copy_if(pixels.begin(), pixels.end(), std::inserter(kept, kept.end()),
                 [&](const Pixel& p) { return pred(p.first, p.second); });
    return kept;
}

TEST(RasterArc, RightHalfOfALensIncludesBothRayColumns) {
    // Centre (99.5, 79.5): from bottom centre counter-clockwise on screen to top
    // centre is the right-hand half, column 100 included at both ends.
    const Box box{60, 0, 140, 160};
    const PixelSet lit = arc(200, 170, box, 100, 160, 100, 0);
    EXPECT_EQ(lit, keep(outline(200, 170, box), [](int x, int) { return x >= 100; }));
    EXPECT_EQ(lit.count({100, 0}), 1u);
    EXPECT_EQ(lit.count({100, 159}), 1u);
    EXPECT_EQ(lit.count({99, 0}), 0u);
}

struct SweepCase {
    const char* name;
    int x3, y3, x4, y4;
    std::function<bool(int, int)> expected;  // over the outline of the 11 x 11 box, centre (5, 5)
};

TEST(RasterArc, SweepsCounterClockwiseOnScreenBetweenTheRays) {
    const Box box{0, 0, 11, 11};
    const SweepCase cases[] = {
        {"quarter right to top", 10, 5, 5, 0, [](int x, int y) { return x >= 5 && y <= 5; }},
        {"far points, same rays", 1000, 5, 5, -999, [](int x, int y) { return x >= 5 && y <= 5; }},
        {"three quarters top to right", 5, 0, 10, 5, [](int x, int y) { return x <= 5 || y >= 5; }},
        {"lower half left to right", 0, 5, 10, 5, [](int, int y) { return y >= 5; }},
        {"diagonal ray", 10, 10, 10, 0, [](int x, int y) { return x - 5 >= std::abs(y - 5); }},
        {"coincident rays", 10, 5, 20, 5, [](int, int) { return true; }},
        {"start at centre", 5, 5, 0, 0, [](int, int) { return true; }},
        {"end at centre", 0, 0, 5, 5, [](int, int) { return true; }},
    };
    const PixelSet all = outline(11, 11, box);
    for (const SweepCase& c : cases) {
        const PixelSet lit = arc(11, 11, box, c.x3, c.y3, c.x4, c.y4);
        EXPECT_EQ(describe(lit), describe(keep(all, c.expected))) << c.name;
    }
    // The ray pixels themselves, against their clockwise neighbours.
    const PixelSet quarter = arc(11, 11, box, 10, 5, 5, 0);
    EXPECT_EQ(quarter.count({10, 5}), 1u);
    EXPECT_EQ(quarter.count({5, 0}), 1u);
    EXPECT_EQ(quarter.count({10, 6}), 0u);
    EXPECT_EQ(quarter.count({4, 0}), 0u);
}

TEST(RasterArc, CentrePixelOfADegenerateBoxIsAlwaysLit) {
    // A one-pixel-wide box is all outline and its middle pixel is the centre.
    // From the right to up-right misses the column's other pixels.
    EXPECT_EQ(describe(arc(3, 5, {1, 0, 2, 5}, 2, 2, 2, 1)), "(1,2)");
    // From up to left keeps the upper pixels, which lie on the start ray.
    EXPECT_EQ(describe(arc(3, 5, {1, 0, 2, 5}, 1, 0, 0, 2)), "(1,0)(1,1)(1,2)");
}

// Opposite sweeps together give the outline; they share only pixels on the rays.
TEST(RasterArc, OppositeSweepsSplitTheOutline) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> corner(-15, 45);
    std::uniform_int_distribution<int> point(-30, 60);
    std::vector<Box> boxes;
    for (int n = 0; n < 400; ++n) {
        boxes.push_back({corner(rng), corner(rng), corner(rng), corner(rng)});
    }
    boxes.push_back({INT_MIN, INT_MIN, INT_MAX, 20});
    boxes.push_back({-(1 << 30), 12, 1 << 30, INT_MAX});
    boxes.push_back({INT_MIN, -10, INT_MAX, 10});
    for (const Box& b : boxes) {
        const PixelSet all = outline(30, 30, b);
        const int x3 = point(rng), y3 = point(rng), x4 = point(rng), y4 = point(rng);
        const PixelSet ccw = arc(30, 30, b, x3, y3, x4, y4);
        const PixelSet cw = arc(30, 30, b, x4, y4, x3, y3);
        PixelSet both;
        std::set_union(ccw.begin(), ccw.end(), cw.begin(), cw.end(),
                       std::inserter(both, both.end()));
        ASSERT_EQ(both, all) << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom;
        // Doubled coordinates about the centre, as exact as the arc's own test.
        const std::int64_t cx2 = std::int64_t{b.left} + b.right - 1;
        const std::int64_t cy2 = std::int64_t{b.top} + b.bottom - 1;
        auto vec = [&](int x, int y) {
            return std::pair<i128, i128>{2 * i128{x} - cx2, 2 * i128{y} - cy2};
        };
        auto sameRay = [](std::pair<i128, i128> p, std::pair<i128, i128> q) {
            return p.first * q.second == p.second * q.first &&
                   p.first * q.first + p.second * q.second > 0;
        };
        const auto s = vec(x3, y3), e = vec(x4, y4);
        const auto zero = std::pair<i128, i128>{0, 0};
        if (s == zero || e == zero || sameRay(s, e)) {
            EXPECT_EQ(ccw, all);
            continue;
        }
        for (const Pixel& p : ccw) {
            const auto v = vec(p.first, p.second);
            if (cw.count(p) != 0) {
                ASSERT_TRUE(v == zero || sameRay(v, s) || sameRay(v, e))
                    << "(" << p.first << "," << p.second << ") in both sweeps";
            }
        }
    }
}

}  // namespace
}  // namespace raster::test
