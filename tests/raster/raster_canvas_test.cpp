/*
 * Draws through a canvas and reads the result back from the raster it was built on, or from the
 * canvas's own getters. The first three tests use small fresh rasters; the last keeps one raster
 * and canvas through 3000 calls, so each call meets the pixels and position the earlier ones left.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <random>

#include "grid.h"
#include "raster/raster_canvas.h"

namespace raster::test {
namespace {

// The line stops before its end point, so (3, 0) stays red, and the rectangle's right and bottom
// are exclusive: only columns 0 and 1 of row 1 turn white.
TEST(RasterCanvasState, StartsWithBlackPenWhiteBrushAtOrigin) {
    Raster raster(4, 2, clRed);
    RasterCanvas canvas(raster);
    EXPECT_EQ(canvas.penColor(), clBlack);
    EXPECT_EQ(canvas.brushColor(), clWhite);
    canvas.lineTo(3, 0);
    canvas.fillRect(0, 1, 2, 2);
    EXPECT_TRUE(sameGrid(gridOf(raster), {"###r", "..rr"}));
}

TEST(RasterCanvasState, ColoursAreMaskedTo24Bits) {
    Raster raster(2, 1);
    RasterCanvas canvas(raster);
    canvas.setPenColor(0xAB0000FF);
    canvas.setBrushColor(0x12345678);
    canvas.setBrushStyleSolid();
    EXPECT_EQ(canvas.penColor(), clRed);
    EXPECT_EQ(canvas.brushColor(), 0x345678u);
    canvas.lineTo(1, 0);
    canvas.fillRect(1, 0, 2, 1);
    EXPECT_EQ(raster.words()[0], 0xFF0000FFu);
    EXPECT_EQ(raster.words()[1], 0xFF345678u);
}

TEST(RasterCanvasState, OnlyLineToMovesThePosition) {
    Raster raster(5, 3);
    RasterCanvas canvas(raster);
    canvas.moveTo(4, 2);
    EXPECT_TRUE(pixelsOf(raster, clBlack).empty());
    canvas.lineTo(1, 2);
    canvas.ellipse(0, 0, 3, 2);
    canvas.arc(0, 0, 5, 3, 0, 0, 0, 0);
    canvas.fillRect(0, 0, 1, 1);
    canvas.floodFill(0, 0, clBlack);
    // The position is the line's end point, although that pixel itself was not lit.
    EXPECT_EQ(canvas.penX(), 1);
    EXPECT_EQ(canvas.penY(), 2);
    canvas.moveTo(INT_MIN, INT_MAX);
    EXPECT_EQ(canvas.penX(), INT_MIN);
    EXPECT_EQ(canvas.penY(), INT_MAX);
}

// Any 32-bit arguments: every word stays an opaque pen, brush or background colour.
TEST(RasterCanvasState, ExtremeArgumentsStayInside) {
    const std::array<int, 9> extremes{INT_MIN, INT_MIN + 1, -1000000, -1,     0,
                                      5,       23,          1000000,  INT_MAX};
    std::mt19937 rng(17);
    std::uniform_int_distribution<int> pick(0, 11);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    std::uniform_int_distribution<int> small(-40, 60);
    // Of twelve equally likely picks nine take a listed extreme, one any int and two a value near
    // the raster. C++ leaves the evaluation order of a call's arguments unspecified, so the checks
    // must hold whichever parameter gets which value.
    auto arg = [&] {
        const int k = pick(rng);
        return k < 9 ? extremes[k] : k == 9 ? any(rng) : small(rng);
    };
    Raster raster(24, 20);
    RasterCanvas canvas(raster);
    canvas.setPenColor(clBlack);
    canvas.setBrushColor(clLime);
    for (int n = 0; n < 3000; ++n) {
        switch (n % 5) {
            case 0:
                canvas.moveTo(arg(), arg());
                canvas.lineTo(arg(), arg());
                break;
            case 1:
                canvas.ellipse(arg(), arg(), arg(), arg());
                break;
            case 2:
                canvas.arc(arg(), arg(), arg(), arg(), arg(), arg(), arg(), arg());
                break;
            case 3:
                canvas.fillRect(arg(), arg(), arg(), arg());
                break;
            default:
                canvas.floodFill(arg(), arg(), n % 2 == 0 ? clBlack : clWhite);
                break;
        }
        // Checked after every call, so that the first bad word names the call that left it.
        for (int i = 0; i < 24 * 20; ++i) {
            const std::uint32_t w = raster.words()[i];
            ASSERT_TRUE(w == 0xFF000000u || w == 0xFF00FF00u || w == 0xFFFFFFFFu)
                << "call " << n << " left word " << std::hex << w << " at " << std::dec << i;
        }
    }
    // Without this the loop could pass with calls that drew nothing.
    EXPECT_FALSE(pixelsOf(raster, clBlack).empty());
    EXPECT_FALSE(pixelsOf(raster, clLime).empty());
}

}  // namespace
}  // namespace raster::test
