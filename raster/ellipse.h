#pragma once

#include <cstdint>
#include <optional>

#include "raster/color.h"
#include "raster/raster.h"
#include "raster/wide_int.h"

namespace raster {

// An ellipse's bounding box, left <= x < right, top <= y < bottom, never empty.
struct EllipseBox {
    int left;
    int top;
    int right;
    int bottom;

    // Sorts the corners, so either order describes the same box; nothing for a
    // box of zero width or height.
    static std::optional<EllipseBox> from(int x1, int y1, int x2, int y2);

    std::int64_t width() const { return std::int64_t{right} - left; }
    std::int64_t height() const { return std::int64_t{bottom} - top; }
    bool meets(const Raster& raster) const {
        return right > 0 && bottom > 0 && left < raster.width() && top < raster.height();
    }
};

// Boxes up to this size are stepped exactly; larger ones are drawn row by row.
inline constexpr std::int64_t kSteppedEllipseLimit = std::int64_t{1} << 20;

enum class EllipseMethod {
    Rectangle,  // 2 pixels wide or high or less: the whole box is outline
    Stepped,    // Zingl's integer stepping, visiting every outline pixel
    Rows,       // per visible row from the implicit equation, within a pixel of Stepped
};
EllipseMethod ellipseMethod(const EllipseBox& box);

// Boxes up to this size keep Zingl's error terms within 2^53, so they are
// stepped in 64-bit arithmetic; larger ones in 128-bit. Same steps either way.
inline constexpr std::int64_t kEllipse64Limit = std::int64_t{1} << 16;

// The stepping below in the integer type Int, wide enough for the box.
template <class Int, class OnRow, class OnPixel>
void traceEllipseIn(const EllipseBox& box, OnRow&& onRow, OnPixel&& onPixel) {
    // a, b: the box's extent between the outer pixel centres.
    const Int a = box.width() - 1;
    const Int b = box.height() - 1;
    const Int bOdd = b & 1;
    Int dx = 4 * (1 - a) * b * b;
    Int dy = 4 * (bOdd + 1) * a * a;
    Int err = dx + dy + bOdd * a * a;
    const Int growX = 8 * b * b;
    const Int growY = 8 * a * a;

    std::int64_t xl = box.left;
    std::int64_t xr = std::int64_t{box.right} - 1;
    // Two rows walk outwards from the centre: yd downwards, yu upwards.
    std::int64_t yd = box.top + static_cast<std::int64_t>((b + 1) / 2);
    std::int64_t yu = yd - static_cast<std::int64_t>(bOdd);
    // Inlined by request: clang keeps them out of line for WebAssembly, which made
    // every outline pixel a call.
    auto plotRow = [&](std::int64_t y, std::int64_t x0, std::int64_t x1)
        __attribute__((always_inline)) {
        onPixel(x0, y);
        if (x1 != x0) {
            onPixel(x1, y);
        }
    };
    auto plot = [&](std::int64_t x0, std::int64_t x1) __attribute__((always_inline)) {
        plotRow(yd, x0, x1);
        if (yu != yd) {
            plotRow(yu, x0, x1);
        }
    };

    bool newRow = true;
    do {
        if (newRow) {
            onRow(yd, xl, xr);
            if (yu != yd) {
                onRow(yu, xl, xr);
            }
        }
        plot(xl, xr);
        const Int e2 = 2 * err;
        newRow = e2 <= dy;
        if (newRow) {
            ++yd;
            --yu;
            dy += growY;
            err += dy;
        }
        if (e2 >= dx || 2 * err > dy) {
            ++xl;
            --xr;
            dx += growX;
            err += dx;
        }
    } while (xl <= xr);

    // A flat ellipse stops stepping before its tips reach the top and bottom rows.
    // The tips are the one or two centre columns, so they add no interior.
    for (; yd - yu <= b; ++yd, --yu) {
        plot(xl - 1, xr + 1);
    }
}

// Zingl's ellipse-in-rectangle stepping for the corners (left, top) and
// (right - 1, bottom - 1), including the finishing loop for flat ellipses.
// Calls onRow(y, xLeft, xRight) when the walk first reaches row y, with that
// row's outermost outline pixels, and onPixel(x, y) once per outline pixel.
// Every coordinate passed lies inside the box. Needs width and height >= 3.
template <class OnRow, class OnPixel>
void traceEllipse(const EllipseBox& box, OnRow&& onRow, OnPixel&& onPixel) {
    if (box.width() <= kEllipse64Limit && box.height() <= kEllipse64Limit) {
        traceEllipseIn<std::int64_t>(box, onRow, onPixel);
    } else {
        traceEllipseIn<i128>(box, onRow, onPixel);
    }
}

// One row of the outline computed directly: pen runs [outerLeft, innerLeft] and
// [innerRight, outerRight] (the same run twice on a top or bottom row), the brush
// strictly between innerLeft and innerRight.
struct EllipseRow {
    int outerLeft;
    int innerLeft;
    int innerRight;
    int outerRight;
};

// Needs top <= y < bottom and width and height >= 3. Assigns each pixel to the row
// or column whose implicit-equation error is smaller, the choice Zingl's stepping
// makes, so that rows agree with traceEllipse to within a pixel at any size.
EllipseRow ellipseRow(const EllipseBox& box, int y);

// Pen outline and brush interior, clipped to the raster.
void drawEllipse(Raster& raster, const EllipseBox& box, Color pen, Color brush);

}  // namespace raster
