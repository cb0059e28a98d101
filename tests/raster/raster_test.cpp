/*
 * Checks how a raster stores colours and how its fills clip to its bounds. The two fill tests are
 * tables: each case fills black on a fresh 4 x 3 raster and compares the whole grid, so a stray
 * pixel fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "grid.h"
#include "raster/raster.h"

namespace raster::test {
namespace {

TEST(RasterStore, WordsCarryOpaqueTopByteAndReadsGivePlainColour) {
    Raster raster(3, 2, 0xAB102030);
    raster.setPixel(1, 1, 0x7F405060);
    raster.setPixel(3, 0, clBlack);  // outside: ignored
    raster.setPixel(-1, 1, clBlack);
    EXPECT_EQ(raster.pixel(0, 0), 0x102030u);
    EXPECT_EQ(raster.pixel(1, 1), 0x405060u);
    // Words run row by row: (1, 1) on a raster 3 wide is word 1 * 3 + 1 = 4.
    EXPECT_EQ(raster.words()[4], 0xFF405060u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(raster.words()[i] >> 24, 0xFFu) << "word " << i;
    }
}

TEST(RasterStore, NegativeSizeIsEmpty) {
    Raster raster(-5, 4);
    EXPECT_EQ(raster.width(), 0);
    EXPECT_FALSE(raster.contains(0, 0));
    // These fills have no expectation of their own: they only have to return.
    raster.fillRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, clBlack);
    raster.fillSpan(0, INT_MIN, INT_MAX, clBlack);
}

struct RectCase {
    int left, top, right, bottom;
    Grid expected;
};

TEST(RasterStore, FillRectClampsToRaster) {
    // Right and bottom are exclusive: the first case lights columns 1 and 2 of rows 0 and 1.
    // Bounds need clamping before they are subtracted, as INT_MAX - INT_MIN does not fit an int.
    const RectCase cases[] = {
        {1, 0, 3, 2, {".##.", ".##.", "...."}},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {"####", "####", "####"}},
        {INT_MIN, 2, 1, INT_MAX, {"....", "....", "#..."}},
        {3, -1, INT_MAX, 1, {"...#", "....", "...."}},
        {3, 0, 1, 2, {"....", "....", "...."}},  // right < left
        {0, 1, 4, 1, {"....", "....", "...."}},  // empty height
        {INT_MAX, INT_MIN, INT_MIN, INT_MAX, {"....", "....", "...."}},
        {4, 0, INT_MAX, 3, {"....", "....", "...."}},  // right of the raster
        {INT_MIN, INT_MIN, 0, 0, {"....", "....", "...."}},
    };
    for (const RectCase& c : cases) {
        Raster raster(4, 3);
        raster.fillRect(c.left, c.top, c.right, c.bottom, clBlack);
        EXPECT_TRUE(sameGrid(gridOf(raster), c.expected))
            << c.left << ", " << c.top << ", " << c.right << ", " << c.bottom;
    }
}

struct SpanCase {
    int y, x0, x1;
    Grid expected;
};

TEST(RasterStore, FillSpanClampsToRaster) {
    // x1 is exclusive, so 1 to 3 lights columns 1 and 2. The row needs checking before it becomes
    // an offset: INT_MAX * 4 overflows an int.
    const SpanCase cases[] = {
        {1, 1, 3, {"....", ".##.", "...."}},
        {0, INT_MIN, INT_MAX, {"####", "....", "...."}},
        {2, INT_MIN, 1, {"....", "....", "#..."}},
        {2, 3, INT_MAX, {"....", "....", "...#"}},
        {1, 3, 1, {"....", "....", "...."}},
        {1, 2, 2, {"....", "....", "...."}},
        {-1, INT_MIN, INT_MAX, {"....", "....", "...."}},
        {3, INT_MIN, INT_MAX, {"....", "....", "...."}},
        {INT_MAX, 0, 4, {"....", "....", "...."}},
        {1, INT_MIN, 0, {"....", "....", "...."}},
        {1, 4, INT_MAX, {"....", "....", "...."}},
    };
    for (const SpanCase& c : cases) {
        Raster raster(4, 3);
        raster.fillSpan(c.y, c.x0, c.x1, clBlack);
        EXPECT_TRUE(sameGrid(gridOf(raster), c.expected)) << c.y << ": " << c.x0 << ", " << c.x1;
    }
}

}  // namespace
}  // namespace raster::test
