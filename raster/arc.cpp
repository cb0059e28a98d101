#include "raster/arc.h"

#include <algorithm>

#include "raster/wide_int.h"

namespace raster {
namespace {

using std::int64_t;

// Positive when v lies counter-clockwise of u as seen on screen: y points down,
// so this is the usual cross product with its sign flipped.
i128 crossOnScreen(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
    return i128{uy} * vx - i128{ux} * vy;
}
i128 dot(int64_t ux, int64_t uy, int64_t vx, int64_t vy) {
    return i128{ux} * vx + i128{uy} * vy;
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
      whole_(start_.zero() || end_.zero() ||
             (crossOnScreen(start_.x, start_.y, end_.x, end_.y) == 0 &&
              dot(start_.x, start_.y, end_.x, end_.y) > 0)),
      endHalf_(half(end_)) {}

ArcSweep::Vec ArcSweep::fromCentre(int x, int y) const {
    return {2 * int64_t{x} - cx2_, 2 * int64_t{y} - cy2_};
}

int ArcSweep::half(Vec p) const {
    const i128 c = crossOnScreen(start_.x, start_.y, p.x, p.y);
    const bool ahead = c > 0 || (c == 0 && dot(start_.x, start_.y, p.x, p.y) > 0);
    return ahead ? 0 : 1;
}

bool ArcSweep::covers(int x, int y) const {
    const Vec p = fromCentre(x, y);
    if (whole_ || p.zero()) {
        return true;
    }
    const int h = half(p);
    if (h != endHalf_) {
        return h < endHalf_;
    }
    // Same half: the angles differ by less than 180 degrees, so the cross product
    // orders them; zero means p lies on the end ray.
    return crossOnScreen(p.x, p.y, end_.x, end_.y) >= 0;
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
