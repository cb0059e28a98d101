/*
 * Turns rasters into rows of characters and back, so that tests can state pictures as text, and
 * reports differences in readable form. One glyph table serves both directions. The pixel set
 * helpers check that a shape hangs together and print its points.
 */
#include "grid.h"

#include <sstream>

namespace raster::test {
namespace {

struct Glyph {
    char c;
    Color color;
};
// Each character and each colour may appear only once, since both lookups take the first match.
constexpr Glyph kGlyphs[] = {
    {'.', clWhite}, {'#', clBlack}, {'+', clLime}, {'r', clRed}, {'b', clBlue},
};

Color colorOf(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.c == c) {
            return g.color;
        }
    }
    ADD_FAILURE() << "no colour for '" << c << "'";
    // The test is already marked as failed here. Gray has no glyph, so the pixel shows up as '?'
    // in a printed grid.
    return clGray;
}

char glyphOf(Color color) {
    for (const Glyph& g : kGlyphs) {
        if (g.color == color) {
            return g.c;
        }
    }
    return '?';
}

}  // namespace

Raster rasterOf(const Grid& grid) {
    const int height = static_cast<int>(grid.size());
    // The first row sets the width, so no later row may be shorter. An empty grid gives a 0 x 0
    // raster.
    const int width = grid.empty() ? 0 : static_cast<int>(grid[0].size());
    Raster raster(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            raster.setPixel(x, y, colorOf(grid[y][x]));
        }
    }
    return raster;
}

Grid gridOf(const Raster& raster) {
    return gridOf(raster, 0, 0, raster.width(), raster.height());
}

Grid gridOf(const Raster& raster, int left, int top, int right, int bottom) {
    Grid grid;
    for (int y = top; y < bottom; ++y) {
        std::string row;
        for (int x = left; x < right; ++x) {
            // Positions off the raster become spaces, and contains must be asked before pixel is
            // read.
            row += raster.contains(x, y) ? glyphOf(raster.pixel(x, y)) : ' ';
        }
        grid.push_back(row);
    }
    return grid;
}

::testing::AssertionResult sameGrid(const Grid& actual, const Grid& expected) {
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream out;
    out << "actual | expected\n";
    // Running to the longer height shows surplus rows, with the absent side left blank.
    for (std::size_t i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        const std::string a = i < actual.size() ? actual[i] : "";
        const std::string e = i < expected.size() ? expected[i] : "";
        out << a << " | " << e << (a == e ? "" : "   <-") << '\n';
    }
    return ::testing::AssertionFailure() << out.str();
}

bool eightConnected(const PixelSet& pixels) {
    if (pixels.empty()) {
        return true;
    }
    PixelSet seen{*pixels.begin()};
    std::vector<Pixel> todo{*pixels.begin()};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Pixel p{x + dx, y + dy};
                // insert reports whether the pixel is new, so each one is queued once and the
                // search ends. The zero offset is harmless, as that pixel has been seen.
                if (pixels.count(p) != 0 && seen.insert(p).second) {
                    todo.push_back(p);
                }
            }
        }
    }
    // The search began at one pixel, so any pixel it did not reach belongs to a separate piece.
    return seen.size() == pixels.size();
}

std::string describe(const PixelSet& pixels) {
    std::ostringstream out;
    for (const auto& [x, y] : pixels) {
        out << '(' << x << ',' << y << ')';
    }
    return out.str();
}

}  // namespace raster::test
