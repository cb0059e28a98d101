#include "raster/arc.h"

#include <algorithm>

#include "raster/wide_int.h"

namespace raster {
namespace {

using std::int64_t;

// Positive when v lies counter-clockwise of u as seen on screen: y points down,
// so this is the usual cross product with its sign flipped. Int must hold the
// exact result: i128 always does, int64_t when every operand is below 2^31 in
// magnitude (each product is then below 2^62).
template <class Int = i128>
Int crossOnScreen(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
    return Int{uy} * vx - Int{ux} * vy;
}
template <class Int = i128>
Int dot(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
    return Int{ux} * vx + Int{uy} * vy;
}

template <class Int>
bool sameRay(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
    return crossOnScreen<Int>(ux, uy, vx, vy) == 0 && dot<Int>(ux, uy, vx, vy) > 0;
}

// 0 when p lies in [0, 180) degrees counter-clockwise from the start ray s,
// 1 in [180, 360).
template <class Int>
int halfFrom(int64_t sx, int64_t sy, int64_t px, int64_t py) {
    const Int c = crossOnScreen<Int>(sx, sy, px, py);
    const bool ahead = c > 0 || (c == 0 && dot<Int>(sx, sy, px, py) > 0);
    return ahead ? 0 : 1;
}

bool below31(int64_t v) {
    constexpr int64_t kLimit = int64_t{1} << 31;
    return v > -kLimit && v < kLimit;
}

// Pixels x0 <= x <= x1 of row y, clamped to the raster, that the sweep covers.
void plotCovered(Raster& raster, const ArcSweep& sweep, int y, int x0, int x1, Color pen) {
    if (y < 0 || y >= raster.height()) {
        return;
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, raster.width() - 1);
    std::uint32_t* row = raster.row(y);
    const std::uint32_t word = Raster::word(pen);
    for (int x = x0; x <= x1; ++x) {
        if (sweep.covers(x, y)) {
            row[x] = word;
        }
    }
}

}  // namespace

ArcSweep::ArcSweep(const EllipseBox& box, int startX, int startY, int endX, int endY)
    : cx2_(int64_t{box.left} + box.right - 1),
      cy2_(int64_t{box.top} + box.bottom - 1),
      start_(fromCentre(startX, startY)),
      end_(fromCentre(endX, endY)),
      narrow_(below31(start_.x) && below31(start_.y) && below31(end_.x) && below31(end_.y)),
      whole_(start_.zero() || end_.zero() ||
             (narrow_ ? sameRay<int64_t>(start_.x, start_.y, end_.x, end_.y)
                      : sameRay<i128>(start_.x, start_.y, end_.x, end_.y))),
      endHalf_(half(end_)) {}

ArcSweep::Vec ArcSweep::fromCentre(int x, int y) const {
    return {2 * int64_t{x} - cx2_, 2 * int64_t{y} - cy2_};
}

int ArcSweep::half(Vec p) const {
    if (narrow_ && below31(p.x) && below31(p.y)) {
        return halfFrom<int64_t>(start_.x, start_.y, p.x, p.y);
    }
    return halfFrom<i128>(start_.x, start_.y, p.x, p.y);
}

template <class Int>
bool ArcSweep::coversIn(Vec p) const {
    const int h = halfFrom<Int>(start_.x, start_.y, p.x, p.y);
    if (h != endHalf_) {
        return h < endHalf_;
    }
    // Same half: the angles differ by less than 180 degrees, so the cross product
    // orders them; zero means p lies on the end ray.
    return crossOnScreen<Int>(p.x, p.y, end_.x, end_.y) >= 0;
}

bool ArcSweep::covers(int x, int y) const {
    const Vec p = fromCentre(x, y);
    if (whole_ || p.zero()) {
        return true;
    }
    if (narrow_ && below31(p.x) && below31(p.y)) {
        return coversIn<int64_t>(p);
    }
    return coversIn<i128>(p);
}

void drawArc(Raster& raster, const EllipseBox& box, const ArcSweep& sweep, Color pen) {
    if (!box.meets(raster)) {
        return;
    }
    const int yBegin = std::max(box.top, 0);
    const int yEnd = std::min(box.bottom, raster.height());
    switch (ellipseMethod(box)) {
        case EllipseMethod::Rectangle:
            for (int y = yBegin; y < yEnd; ++y) {
                plotCovered(raster, sweep, y, box.left, box.right - 1, pen);
            }
            return;
        case EllipseMethod::Stepped:
            traceEllipse(
                box, [](int64_t, int64_t, int64_t) {},
                [&](int64_t x, int64_t y) {
                    const int px = static_cast<int>(x);
                    const int py = static_cast<int>(y);
                    if (raster.contains(px, py) && sweep.covers(px, py)) {
                        raster.setPixel(px, py, pen);
                    }
                });
            return;
        case EllipseMethod::Rows:
            for (int y = yBegin; y < yEnd; ++y) {
                const EllipseRow row = ellipseRow(box, y);
                plotCovered(raster, sweep, y, row.outerLeft, row.innerLeft, pen);
                plotCovered(raster, sweep, y, row.innerRight, row.outerRight, pen);
            }
            return;
    }
}

}  // namespace raster
