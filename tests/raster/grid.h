#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "raster/raster.h"

namespace raster::test {

// Small rasters written as rows of characters:
// '.' white, '#' black, '+' lime, 'r' red, 'b' blue, '?' any other colour.
using Grid = std::vector<std::string>;
using Pixel = std::pair<int, int>;  // (x, y)
using PixelSet = std::set<Pixel>;

Raster rasterOf(const Grid& grid);
Grid gridOf(const Raster& raster);
// The window left <= x < right, top <= y < bottom.
Grid gridOf(const Raster& raster, int left, int top, int right, int bottom);

// Passes when the grids are equal; otherwise prints both.
::testing::AssertionResult sameGrid(const Grid& actual, const Grid& expected);

template <class Pred>
PixelSet pixelsWhere(const Raster& raster, Pred pred) {
    PixelSet pixels;
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            if (pred(raster.pixel(x, y))) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}
inline PixelSet pixelsOf(const Raster& raster, Color color) {
    return pixelsWhere(raster, [color](Color c) { return c == color; });
}
bool eightConnected(const PixelSet& pixels);
std::string describe(const PixelSet& pixels);

}  // namespace raster::test
