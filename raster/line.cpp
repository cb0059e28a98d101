#include "raster/line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "raster/wide_int.h"

namespace raster {
namespace {

using std::int64_t;

// One axis of the line: its start, step direction (+-1), the raster's extent along
// it and the word offset of one step.
struct Axis {
    int64_t start;
    int64_t sign;
    int64_t size;
    std::ptrdiff_t stride;
};

// Inclusive range of step indices.
struct Steps {
    i128 first;
    i128 last;
};

// Offsets k for which start + sign * k lies in [0, size).
Steps inside(const Axis& a) {
    if (a.sign > 0) {
        return {-i128{a.start}, i128{a.size} - 1 - a.start};
    }
    return {i128{a.start} - (a.size - 1), a.start};
}

// Walks `n` steps along the major axis while the minor axis advances `d` in total
// (0 <= d <= n). At step i the minor offset is floor((2*i*d + n - bias) / (2*n)),
// i*d/n rounded to nearest: bias 1 sends a tie to the lower offset when the minor
// coordinate grows, bias 0 to the higher one when it shrinks, so a tie always
// lands on the smaller coordinate whichever way the line is drawn.
struct Walk {
    int64_t n;
    int64_t d;
    int64_t bias;

    i128 numerator(i128 i) const { return 2 * i * d + n - bias; }

    // Steps whose minor offset lies in `offsets`; the offset never decreases with i.
    Steps withMinorIn(Steps offsets) const {
        if (d == 0) {
            const bool hit = offsets.first <= 0 && offsets.last >= 0;
            return hit ? Steps{0, n - 1} : Steps{1, 0};
        }
        return {ceilDiv(2 * n * offsets.first - n + bias, 2 * d),
                floorDiv(2 * n * (offsets.last + 1) - n + bias - 1, 2 * d)};
    }
};

Steps intersect(Steps a, Steps b) {
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// Lights the steps in `steps`, the error term restarted exactly at the first one.
void run(Raster& raster, const Axis& major, const Axis& minor, const Walk& walk, Steps steps,
         bool xMajor, Color color) {
    const i128 num = walk.numerator(steps.first);
    const int64_t twoN = 2 * walk.n;
    const auto offset = static_cast<int64_t>(floorDiv(num, twoN));
    auto err = static_cast<int64_t>(num - i128{twoN} * offset);  // in [0, 2n)

    const int64_t u = major.start + major.sign * static_cast<int64_t>(steps.first);
    const int64_t v = minor.start + minor.sign * offset;
    const int64_t x = xMajor ? u : v;
    const int64_t y = xMajor ? v : u;
    std::ptrdiff_t at = static_cast<std::ptrdiff_t>(y * raster.width() + x);
    const std::ptrdiff_t majorStep = major.sign * major.stride;
    const std::ptrdiff_t minorStep = minor.sign * minor.stride;
    const int64_t twoD = 2 * walk.d;
    const std::uint32_t word = Raster::word(color);
    std::uint32_t* words = raster.words();

    // Every step was clipped in advance: no bounds checks from here on.
    for (auto count = static_cast<int64_t>(steps.last - steps.first + 1); count > 0; --count) {
        words[at] = word;
        at += majorStep;
        err += twoD;
        if (err >= twoN) {
            err -= twoN;
            at += minorStep;
        }
    }
}

int64_t sign(int64_t v) {
    return v < 0 ? -1 : 1;
}
int64_t abs64(int64_t v) {
    return v < 0 ? -v : v;
}

}  // namespace

void drawLine(Raster& raster, int x0, int y0, int x1, int y1, Color color) {
    const int64_t dx = int64_t{x1} - x0;
    const int64_t dy = int64_t{y1} - y0;
    if ((dx == 0 && dy == 0) || raster.width() == 0 || raster.height() == 0) {
        return;
    }
    const bool xMajor = abs64(dx) >= abs64(dy);
    const Axis ax{x0, sign(dx), raster.width(), 1};
    const Axis ay{y0, sign(dy), raster.height(), raster.width()};
    const Axis& major = xMajor ? ax : ay;
    const Axis& minor = xMajor ? ay : ax;
    const Walk walk{xMajor ? abs64(dx) : abs64(dy), xMajor ? abs64(dy) : abs64(dx),
                    minor.sign > 0 ? 1 : 0};

    Steps steps{0, walk.n - 1};
    // Every pixel lies in the box spanned by the two end points: when both are
    // inside, so is the whole line.
    if (!raster.contains(x0, y0) || !raster.contains(x1, y1)) {
        steps = intersect(intersect(steps, inside(major)), walk.withMinorIn(inside(minor)));
        if (steps.first > steps.last) {
            return;
        }
    }
    run(raster, major, minor, walk, steps, xMajor, color);
}

}  // namespace raster
