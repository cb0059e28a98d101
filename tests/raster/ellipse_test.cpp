/*
 * Draws ellipses through RasterCanvas and compares the pixels with hand-drawn grids, with general
 * shape rules and with extreme integer boxes. Two ways of finding the outline are also set against
 * each other: the points reported by traceEllipse are reduced to row extents, and ellipseRow must
 * match these to within a pixel. Every canvas test goes through drawEllipse, whose black, lime and
 * white are then read back by gridOf or pixelsOf. Boxes are half-open, so right and bottom lie one
 * past the last lit column and row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <random>

#include "grid.h"
#include "raster/ellipse.h"
#include "raster/raster_canvas.h"

namespace raster::test {
namespace {

// Pen '#' outline, brush '+' interior on a white raster.
void drawEllipse(Raster& raster, int left, int top, int right, int bottom) {
    RasterCanvas canvas(raster);
    // Lime sets the interior apart from both the black outline and the white background, so one
    // picture shows all three. The pen is left as the canvas sets it up.
    canvas.setBrushColor(clLime);
    canvas.ellipse(left, top, right, bottom);
}

TEST(RasterEllipse, WorkedExample) {
    // The box (475, 75, 485, 85) moved to the origin: 24 outline, 52 interior pixels.
    Raster whole(10, 10);
    drawEllipse(whole, 0, 0, 10, 10);
    EXPECT_TRUE(sameGrid(gridOf(whole),
                         {"...####...", "..#++++#..", ".#++++++#.", "#++++++++#", "#++++++++#",
                          "#++++++++#", "#++++++++#", ".#++++++#.", "..#++++#..", "...####..."}));
    EXPECT_EQ(pixelsOf(whole, clBlack).size(), 24u);
    EXPECT_EQ(pixelsOf(whole, clLime).size(), 52u);

    // In place on the 480 x 480 raster it loses everything from x = 480 on.
    Raster frame(480, 480);
    drawEllipse(frame, 475, 75, 485, 85);
    // The window starts two columns left of the box and one row above it, and ends at the raster's
    // edge. Columns 475 to 479 are the left half of a ten-wide symmetric shape, hence exactly half
    // the counts above: 12 of 24 and 26 of 52.
    EXPECT_TRUE(sameGrid(gridOf(frame, 473, 74, 480, 86),
                         {".......", ".....##", "....#++", "...#+++", "..#++++", "..#++++",
                          "..#++++", "..#++++", "...#+++", "....#++", ".....##", "......."}));
    EXPECT_EQ(pixelsOf(frame, clBlack).size(), 12u);
    EXPECT_EQ(pixelsOf(frame, clLime).size(), 26u);
}

struct ShapeCase {
    // Right and bottom are exclusive: the box (1, 1, 4, 4) lights columns and rows 1 to 3.
    int left, top, right, bottom;
    Grid expected;
};

TEST(RasterEllipse, SmallBoxes) {
    // clang-format off
    const ShapeCase cases[] = {
        {1, 1, 4, 4, {".....",
                      "..#..",
                      ".#+#.",
                      "..#..",
                      "....."}},
        {1, 1, 9, 6, {"..........",
                      "...####...",
                      "..#++++#..",
                      ".#++++++#.",
                      "..#++++#..",
                      "...####...",
                      ".........."}},
        {1, 1, 10, 10, {"...........",
                        "....###....",
                        "...#+++#...",
                        "..#+++++#..",
                        ".#+++++++#.",
                        ".#+++++++#.",
                        ".#+++++++#.",
                        "..#+++++#..",
                        "...#+++#...",
                        "....###....",
                        "..........."}},
        {1, 1, 8, 7, {".........",
                      "...###...",
                      "..#+++#..",
                      ".#+++++#.",
                      ".#+++++#.",
                      "..#+++#..",
                      "...###...",
                      "........."}},
        // Flat: the stepping leaves the row ends to the finishing loop.
        {1, 1, 10, 4, {"...........",
                       "...#####...",
                       ".##+++++##.",
                       "...#####...",
                       "..........."}},
        // Tall and thin: the finishing loop completes the two-column tips.
        {1, 1, 5, 8, {"......",
                      "..##..",
                      "..##..",
                      ".#++#.",
                      ".#++#.",
                      ".#++#.",
                      "..##..",
                      "..##..",
                      "......"}},
        // Two pixels or less across: a rectangle, all of it outline.
        {1, 1, 3, 4, {"....",
                      ".##.",
                      ".##.",
                      ".##.",
                      "...."}},
        {1, 1, 5, 3, {"......",
                      ".####.",
                      ".####.",
                      "......"}},
        {1, 1, 2, 3, {"...",
                      ".#.",
                      ".#.",
                      "..."}},
        // No width or height: nothing.
        {1, 1, 1, 3, {"...", "...", "...", "..."}},
        {1, 2, 3, 2, {"...", "...", "...", "..."}},
    };
    // clang-format on
    for (const ShapeCase& c : cases) {
        // The expected picture also sets the raster's size, so its rows must all be equally long
        // and there must be at least one.
        Raster raster(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
        drawEllipse(raster, c.left, c.top, c.right, c.bottom);
        EXPECT_TRUE(sameGrid(gridOf(raster), c.expected))
            << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom;
        // The corners may come in any order.
        Raster swapped(raster.width(), raster.height());
        drawEllipse(swapped, c.right, c.bottom, c.left, c.top);
        EXPECT_TRUE(sameGrid(gridOf(swapped), c.expected)) << "swapped";
        // Only the horizontal pair is reversed here, which shows that each axis is put in order by
        // itself and not by swapping whole corners.
        Raster mixed(raster.width(), raster.height());
        drawEllipse(mixed, c.right, c.top, c.left, c.bottom);
        EXPECT_TRUE(sameGrid(gridOf(mixed), c.expected)) << "right and left swapped";
    }
}

// Checks the shape of the ellipse in the box (2, 2)-(2 + w, 2 + h) drawn on a raster
// with a 2-pixel margin; returns a description of the first fault, or "".
std::string shapeFault(const Raster& raster, int w, int h) {
    // Both are exclusive, so the last column of the box is right - 1. With w = 3 the box covers
    // columns 2 to 4 and right is 5.
    const int right = 2 + w, bottom = 2 + h;
    const PixelSet outline = pixelsOf(raster, clBlack);
    // One bit per side reached: 1 left, 2 top, 4 right, 8 bottom. All four together make the 15
    // tested at the end.
    int touches = 0;
    for (int y = 0; y < raster.height(); ++y) {
        // -1 stands for no coloured pixel seen yet in this row, which also marks the row as empty
        // after the inner loop.
        int first = -1, last = -1;
        for (int x = 0; x < raster.width(); ++x) {
            const Color c = raster.pixel(x, y);
            if (c == clWhite) {
                continue;
            }
            // This comes before the neighbour reads below: once a pixel is known to be in the box,
            // the margin guarantees that the rows above and below it exist.
            if (x < 2 || y < 2 || x >= right || y >= bottom) {
                return "outside the box";
            }
            // Mirroring maps column 2 to right - 1 and back, since the two add up to right + 1.
            // For w = 3, column 2 pairs with 4, and 3 with itself.
            if (c != raster.pixel(right + 1 - x, y) || c != raster.pixel(x, bottom + 1 - y)) {
                return "not symmetric";
            }
            first = first < 0 ? x : first;
            // Coloured pixels in a row must be consecutive, so the previous one has to be at x -
            // 1.
            if (last >= 0 && last != x - 1) {
                return "row " + std::to_string(y) + " has a gap";
            }
            last = x;
            // A 4-neighbour of the interior that is outside would let a fill escape.
            if (c == clLime &&
                (raster.pixel(x, y - 1) == clWhite || raster.pixel(x, y + 1) == clWhite)) {
                return "interior open at (" + std::to_string(x) + "," + std::to_string(y) + ")";
            }
            touches |= (x == 2 ? 1 : 0) | (y == 2 ? 2 : 0) | (x == right - 1 ? 4 : 0) |
                       (y == bottom - 1 ? 8 : 0);
        }
        // An empty row has first at -1, and the test on it must come first to keep pixel from
        // being asked for column -1.
        if (first >= 0 && (raster.pixel(first, y) != clBlack || raster.pixel(last, y) != clBlack)) {
            return "row " + std::to_string(y) + " not bounded by outline";
        }
        // The two sides must agree: rows inside the box need at least one coloured pixel, and
        // margin rows must have none.
        if ((first >= 0) != (y >= 2 && y < bottom)) {
            return "row " + std::to_string(y) + " missing";
        }
    }
    if (touches != 15) {
        return "does not touch every side of the box";
    }
    return eightConnected(outline) ? "" : "outline not 8-connected";
}

TEST(RasterEllipse, ClosedSymmetricOutlineFillingItsBox) {
    // Sizes start at 3 because anything narrower or lower is drawn as a solid outline rectangle,
    // which SmallBoxes covers. Running both loops to 44 meets every mix of odd and even sizes.
    for (int w = 3; w <= 44; ++w) {
        for (int h = 3; h <= 44; ++h) {
            Raster raster(w + 4, h + 4);
            drawEllipse(raster, 2, 2, 2 + w, 2 + h);
            const std::string fault = shapeFault(raster, w, h);
            ASSERT_EQ(fault, "") << w << " x " << h << "\n"
                                 << ::testing::PrintToString(gridOf(raster));
        }
    }
}

// Leftmost and rightmost outline pixel per row.
using Extents = std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>>;

// Only the two-argument callback matters here; the three-argument one is given an empty body.
// Points may arrive in any order, because each one just widens its row's range.
Extents steppedExtents(const EllipseBox& box) {
    Extents rows;
    traceEllipse(
        box, [](std::int64_t, std::int64_t, std::int64_t) {},
        [&](std::int64_t x, std::int64_t y) {
            // try_emplace starts a new row with both ends at x and leaves an existing row alone.
            // Points at x = 4, 2 and 7 on one row end as the pair (2, 7).
            const auto it = rows.try_emplace(y, x, x).first;
            it->second.first = std::min(it->second.first, x);
            it->second.second = std::max(it->second.second, x);
        });
    return rows;
}

TEST(RasterEllipse, RowMethodStaysWithinAPixelOfStepping) {
    std::vector<EllipseBox> boxes;
    for (int w = 3; w <= 40; ++w) {
        for (int h = 3; h <= 40; ++h) {
            // The offset of -7 and 5 keeps the box away from the origin, so a result that ignored
            // the box's position would fail.
            boxes.push_back({-7, 5, w - 7, h + 5});
        }
    }
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> size(3, 6000);
    std::uniform_int_distribution<int> thin(3, 12);
    for (int n = 0; n < 120; ++n) {
        // The remainder of n picks the kind of box: 0 gives a thin width, 1 a thin height and 2
        // leaves both free, 40 boxes of each. Extreme proportions are where flat or steep tips
        // occur.
        const int w = n % 3 == 0 ? thin(rng) : size(rng);
        const int h = n % 3 == 1 ? thin(rng) : size(rng);
        // Both halves round towards zero, so the width stays exactly w: for w = 5 the box runs
        // from -2 to 3.
        boxes.push_back({-w / 2, 100, w - w / 2, 100 + h});
    }
    // This box is wider than kSteppedEllipseLimit, so the agreement is also checked just beyond
    // that width.
    boxes.push_back({0, 0, static_cast<int>(kSteppedEllipseLimit) + 3, 1001});
    std::size_t rows = 0, exact = 0;
    for (const EllipseBox& box : boxes) {
        const Extents stepped = steppedExtents(box);
        // Every row of the box must have received a point, otherwise the loop below would silently
        // skip the rows that are absent.
        ASSERT_EQ(static_cast<std::int64_t>(stepped.size()), box.height());
        PixelSet rowPixels;
        for (const auto& [y, ends] : stepped) {
            const EllipseRow row = ellipseRow(box, static_cast<int>(y));
            ASSERT_LE(std::abs(row.outerLeft - ends.first), 1)
                << box.width() << " x " << box.height() << " row " << y;
            ASSERT_LE(std::abs(row.outerRight - ends.second), 1)
                << box.width() << " x " << box.height() << " row " << y;
            // The outline in a row is two runs, outerLeft to innerLeft and innerRight to
            // outerRight, with both ends included. They may overlap, which the pixel set absorbs.
            ASSERT_TRUE(row.outerLeft <= row.innerLeft && row.innerRight <= row.outerRight);
            ++rows;
            // A row counts as exact only if both ends agree. The final check allows one inexact
            // row in 500, rounded down.
            exact += row.outerLeft == ends.first && row.outerRight == ends.second ? 1 : 0;
            // Collecting pixels is limited to boxes of at most 200 by 200 to keep the sets small.
            // For larger boxes the set stays empty, which eightConnected accepts.
            if (box.width() <= 200 && box.height() <= 200) {
                for (int x = row.outerLeft; x <= row.innerLeft; ++x) {
                    rowPixels.insert({x, static_cast<int>(y)});
                }
                for (int x = row.innerRight; x <= row.outerRight; ++x) {
                    rowPixels.insert({x, static_cast<int>(y)});
                }
            }
        }
        EXPECT_TRUE(eightConnected(rowPixels)) << box.width() << " x " << box.height();
    }
    // The one-pixel slack is needed only on a few rows.
    EXPECT_LE(rows - exact, rows / 500) << exact << " of " << rows << " rows agree exactly";
}

TEST(RasterEllipse, HugeBoxesMissingTheOutlineDrawNothing) {
    // INT_MAX - INT_MIN is 2^32 - 1, which does not fit an int, so these boxes fail if sizes are
    // computed in 32 bits.
    const EllipseBox boxes[] = {
        {INT_MIN, INT_MIN, INT_MAX, -1},  // above the raster
        {16, INT_MIN, INT_MAX, INT_MAX},  // to its right
        {0, 0, INT_MAX, INT_MAX},         // raster in the box's corner, outside the ellipse
        {INT_MIN, INT_MIN, 16, 16},       // likewise, at the other corner
        {INT_MIN, -1000, INT_MAX, 0},     // ending just above
    };
    for (const EllipseBox& b : boxes) {
        Raster raster(16, 16);
        drawEllipse(raster, b.left, b.top, b.right, b.bottom);
        // Looking for anything but white catches stray interior as well as stray outline.
        EXPECT_TRUE(pixelsWhere(raster, [](Color c) { return c != clWhite; }).empty())
            << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom;
    }
}

// Near the point where it touches its box, an ellipse this large bends by far less than a pixel
// across a few columns, so its edge appears straight. The second box subtracts 1 << 30 twice
// because 2^31 itself is not an int.
TEST(RasterEllipse, HugeBoxesCrossingTheRaster) {
    // clang-format off
    const ShapeCase cases[] = {
        // Around the raster: all interior.
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {"++++++",
                                              "++++++",
                                              "++++++"}},
        // The right edge of a 2^31 circle at x = 7, vertical on these rows.
        {8 - (1 << 30) - (1 << 30), -(1 << 30), 8, 1 << 30, {"+++++++#..",
                                                             "+++++++#..",
                                                             "+++++++#.."}},
        // The top of a 2^31 circle at y = 2: a flat row of outline.
        {-(1 << 30), 2, 1 << 30, INT_MAX, {"......",
                                           "......",
                                           "######",
                                           "++++++"}},
        // The middle of the lower edge of an ellipse 2^32 wide and 20 high: only
        // the bottom row is outline there.
        {INT_MIN, -10, INT_MAX, 10, {"++++", "++++", "++++", "++++", "++++", "++++", "++++",
                                     "++++", "++++",
                                     "####",
                                     "....", "...."}},
    };
    // clang-format on
    for (const ShapeCase& c : cases) {
        // The raster is only as big as the picture, so the drawing has to be clipped to a tiny
        // part of the box.
        Raster raster(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
        drawEllipse(raster, c.left, c.top, c.right, c.bottom);
        EXPECT_TRUE(sameGrid(gridOf(raster), c.expected))
            << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom;
    }
}

}  // namespace
}  // namespace raster::test
