#pragma once

#include <cstdint>
#include <vector>

#include "raster/color.h"
#include "raster/fill.h"

namespace raster {

// A width x height grid of 32-bit words, row-major, top row first. Each word is
// 0xFFBBGGRR: the colour in the low 24 bits and 0xFF in the top byte, so the
// words can be shown as they are in an RGBX format on a little-endian machine.
// Reads give the plain 0x00BBGGRR colour back; colours written are masked to 24
// bits. Between drawing calls every word's top byte is 0xFF (a flood fill uses it
// as its visited mark while it runs).
class Raster {
public:
    // A negative size counts as 0.
    Raster(int width, int height, Color fill = clWhite);

    int width() const { return width_; }
    int height() const { return height_; }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Requires contains(x, y).
    Color pixel(int x, int y) const { return words_[index(x, y)] & kColorMask; }
    // Does nothing outside the raster.
    void setPixel(int x, int y, Color color) {
        if (contains(x, y)) {
            words_[index(x, y)] = word(color);
        }
    }

    // Horizontal run x0 <= x < x1 on row y, clamped to the raster.
    void fillSpan(int y, int x0, int x1, Color color) {
        x0 = x0 > 0 ? x0 : 0;
        x1 = x1 < width_ ? x1 : width_;
        if (y >= 0 && y < height_ && x0 < x1) {
            fillRun(row(y) + x0, x1 - x0, word(color));
        }
    }
    // left <= x < right, top <= y < bottom, clamped to the raster.
    void fillRect(int left, int top, int right, int bottom, Color color);

    static constexpr std::uint32_t kOpaque = 0xFF000000u;
    static std::uint32_t word(Color color) { return (color & kColorMask) | kOpaque; }

    const std::uint32_t* words() const { return words_.data(); }
    std::uint32_t* words() { return words_.data(); }
    std::uint32_t* row(int y) { return words_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint32_t* row(int y) const {
        return words_.data() + static_cast<std::size_t>(y) * width_;
    }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * width_ + static_cast<std::size_t>(x);
    }

    int width_;
    int height_;
    std::vector<std::uint32_t> words_;
};

}  // namespace raster
