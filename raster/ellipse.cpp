#include "raster/ellipse.h"

#include <algorithm>

namespace raster {
namespace {

using std::int64_t;

// Works in doubled coordinates about the box centre, X = 2x - (left + right - 1)
// and likewise Y, so a centre between pixels stays integral. Pixel X values have
// the parity of a, pixel Y values that of b. S(v) is the curve's X^2 on the row at
// |Y| = v, floored: a^2 (b^2 - v^2) / b^2, below 2^64 for any 32-bit box.
class RowSolver {
public:
    explicit RowSolver(const EllipseBox& box) : a_(box.width() - 1), b_(box.height() - 1) {}

    // Right-hand pen run [inner, outer] of the row at |Y| = v; inner == -outer
    // when the whole row is outline.
    void run(int64_t v, int64_t& inner, int64_t& outer) const {
        const int64_t near = nearest(v);
        // Columns nearer row v than rows v - 2 and v + 2: X^2 between the midpoints.
        const int64_t hi = v <= 1 ? a_ : sqAtMost(midpoint(v - 2));
        if (v + 2 > b_) {
            outer = std::max(near, hi);
            inner = -outer;
            return;
        }
        const int64_t lo = sqAtMost(midpoint(v)) + 2;
        // A steep row owns no column outright and keeps just its nearest pixel.
        inner = lo <= hi ? std::min(near, lo) : near;
        outer = lo <= hi ? std::max(near, hi) : near;
    }

private:
    u128 curveSq(int64_t v) const {
        const u128 a2 = static_cast<u128>(a_) * static_cast<u128>(a_);
        const u128 b2 = static_cast<u128>(b_) * static_cast<u128>(b_);
        return a2 * (b2 - static_cast<u128>(v) * static_cast<u128>(v)) / b2;
    }
    // Between rows v and v + 2 the implicit equation's error is equal where X^2
    // is the mean of their curve values; ties go to the outer row.
    u128 midpoint(int64_t v) const { return (curveSq(v) + curveSq(v + 2)) / 2; }
    // Largest pixel X <= q (possibly -1).
    int64_t atMost(int64_t q) const { return ((q - a_) & 1) != 0 ? q - 1 : q; }
    int64_t sqAtMost(u128 t) const { return atMost(static_cast<int64_t>(isqrt(t))); }
    // Pixel nearest the curve on row v, measured in X^2 as the stepping does: X
    // beats X - 2 once S(v) reaches the mean of their squares, (X - 1)^2 + 1.
    int64_t nearest(int64_t v) const {
        const u128 s = curveSq(v);
        const int64_t lowest = a_ & 1;
        if (s == 0) {
            return lowest;
        }
        return std::max(lowest, atMost(static_cast<int64_t>(isqrt(s - 1)) + 1));
    }

    int64_t a_;
    int64_t b_;
};

void drawRows(Raster& raster, const EllipseBox& box, Color pen, Color brush) {
    const int yEnd = std::min(box.bottom, raster.height());
    for (int y = std::max(box.top, 0); y < yEnd; ++y) {
        const EllipseRow row = ellipseRow(box, y);
        raster.fillSpan(y, row.innerLeft + 1, row.innerRight, brush);
        raster.fillSpan(y, row.outerLeft, row.innerLeft + 1, pen);
        raster.fillSpan(y, row.innerRight, row.outerRight + 1, pen);
    }
}

}  // namespace

std::optional<EllipseBox> EllipseBox::from(int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) {
        return std::nullopt;
    }
    return EllipseBox{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

EllipseMethod ellipseMethod(const EllipseBox& box) {
    if (box.width() <= 2 || box.height() <= 2) {
        return EllipseMethod::Rectangle;
    }
    if (box.width() > kSteppedEllipseLimit || box.height() > kSteppedEllipseLimit) {
        return EllipseMethod::Rows;
    }
    return EllipseMethod::Stepped;
}

EllipseRow ellipseRow(const EllipseBox& box, int y) {
    const int64_t cx2 = int64_t{box.left} + box.right - 1;
    const int64_t cy2 = int64_t{box.top} + box.bottom - 1;
    const int64_t dy = 2 * int64_t{y} - cy2;
    int64_t inner = 0;
    int64_t outer = 0;
    RowSolver(box).run(dy < 0 ? -dy : dy, inner, outer);
    auto column = [cx2](int64_t x2) { return static_cast<int>((cx2 + x2) / 2); };
    return {column(-outer), column(-inner), column(inner), column(outer)};
}

void drawEllipse(Raster& raster, const EllipseBox& box, Color pen, Color brush) {
    if (!box.meets(raster)) {
        return;
    }
    switch (ellipseMethod(box)) {
        case EllipseMethod::Rectangle:
            raster.fillRect(box.left, box.top, box.right, box.bottom, pen);
            return;
        case EllipseMethod::Stepped:
            // Each row's interior is filled when the walk first reaches it, before
            // any of that row's later (inner) outline pixels are drawn over it.
            traceEllipse(
                box,
                [&](int64_t y, int64_t xl, int64_t xr) {
                    raster.fillSpan(static_cast<int>(y), static_cast<int>(xl) + 1,
                                    static_cast<int>(xr), brush);
                },
                [&](int64_t x, int64_t y) {
                    raster.setPixel(static_cast<int>(x), static_cast<int>(y), pen);
                });
            return;
        case EllipseMethod::Rows:
            drawRows(raster, box, pen, brush);
            return;
    }
}

}  // namespace raster
