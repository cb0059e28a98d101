#include "raster/line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "raster/fill.h"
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

// Inclusive range of step indices, in the integer type the line is clipped in.
template <class Int>
struct Steps {
    Int first;
    Int last;
};

// Offsets k for which start + sign * k lies in [0, size).
template <class Int>
Steps<Int> inside(const Axis& a) {
    if (a.sign > 0) {
        return {-Int{a.start}, Int{a.size} - 1 - a.start};
    }
    return {Int{a.start} - (a.size - 1), a.start};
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

    template <class Int>
    Int numerator(Int i) const {
        return 2 * i * d + n - bias;
    }

    // Steps whose minor offset lies in `offsets`; the offset never decreases with i.
    template <class Int>
    Steps<Int> withMinorIn(Steps<Int> offsets) const {
        if (d == 0) {
            const bool hit = offsets.first <= 0 && offsets.last >= 0;
            return hit ? Steps<Int>{0, n - 1} : Steps<Int>{1, 0};
        }
        return {ceilDiv(2 * n * offsets.first - n + bias, Int{2 * d}),
                floorDiv(2 * n * (offsets.last + 1) - n + bias - 1, Int{2 * d})};
    }
};

template <class Int>
Steps<Int> intersect(Steps<Int> a, Steps<Int> b) {
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// The shallow walk (q >= 2): the pixels come in runs along the major axis, each
// q or q + 1 long, so the error term is updated once per run, not per pixel. A
// run starting at error e (0 <= e < 2d) ends at the first k with e + k * 2d >=
// 2n: k = q + 1 when e < r, else q, where 2n = q * 2d + r, and the next run
// starts at e + k * 2d - 2n, that is e - r or e + 2d - r. The first run starts
// anywhere in [0, 2n) after clipping. kStep is the major step when it is +1 or
// -1 (x major: each run is contiguous and filled as a run), else 0 and the step
// is majorStep (y major: one pixel per step).
template <int kStep>
void runShallow(std::uint32_t* words, std::ptrdiff_t at, int64_t count, int64_t err, int64_t twoN,
                int64_t twoD, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
                std::uint32_t word) {
    int64_t q = 0;
    int64_t r = 0;
    int64_t k = 0;
    if (twoN < (int64_t{1} << 31)) {
        // Every operand below fits in 32 bits, whose division is the faster one.
        const auto n32 = static_cast<std::uint32_t>(twoN);
        const auto d32 = static_cast<std::uint32_t>(twoD);
        q = n32 / d32;
        r = n32 % d32;
        k = (n32 - static_cast<std::uint32_t>(err) + d32 - 1) / d32;
    } else {
        q = twoN / twoD;
        r = twoN % twoD;
        k = (twoN - err + twoD - 1) / twoD;
    }
    // Paints `length` pixels from words[at] on and leaves `at` on the next one.
    auto paint = [&](int64_t length) {
        if constexpr (kStep > 0) {
            fillRun(words + at, length, word);
            at += length;
        } else if constexpr (kStep < 0) {
            fillRun(words + (at - (length - 1)), length, word);
            at -= length;
        } else {
            for (; length > 0; --length) {
                words[at] = word;
                at += majorStep;
            }
        }
    };
    int64_t remaining = count;
    if (k < remaining) {
        paint(k);
        remaining -= k;
        at += minorStep;
        err += k * twoD - twoN;
        for (;;) {
            const bool longer = err < r;
            k = longer ? q + 1 : q;
            if (k >= remaining) {
                break;
            }
            paint(k);
            remaining -= k;
            at += minorStep;
            err += longer ? twoD - r : -r;
        }
    }
    paint(remaining);
}

// Lights the steps in `steps`, the error term restarted exactly at the first one.
template <class Int>
void run(Raster& raster, const Axis& major, const Axis& minor, const Walk& walk, Steps<Int> steps,
         bool xMajor, Color color) {
    const Int num = walk.numerator(steps.first);
    const int64_t twoN = 2 * walk.n;
    const auto offset = static_cast<int64_t>(floorDiv(num, Int{twoN}));
    auto err = static_cast<int64_t>(num - Int{twoN} * offset);  // in [0, 2n)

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
    const auto count = static_cast<int64_t>(steps.last - steps.first + 1);
    if (walk.d == 0) {
        // Straight along the major axis: a grid row is one contiguous run.
        if (majorStep == 1 || majorStep == -1) {
            std::uint32_t* first = words + (majorStep > 0 ? at : at - (count - 1));
            std::fill(first, first + count, word);
        } else {
            for (int64_t i = 0; i < count; ++i, at += majorStep) {
                words[at] = word;
            }
        }
        return;
    }
    if (walk.n >= 2 * walk.d) {
        if (majorStep == 1) {
            runShallow<1>(words, at, count, err, twoN, twoD, majorStep, minorStep, word);
        } else if (majorStep == -1) {
            runShallow<-1>(words, at, count, err, twoN, twoD, majorStep, minorStep, word);
        } else {
            runShallow<0>(words, at, count, err, twoN, twoD, majorStep, minorStep, word);
        }
        return;
    }
    // Runs of one or two pixels: the error term is updated per pixel.
    for (int64_t i = count; i > 0; --i) {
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

// Clips the walk against the raster in Int, which must hold its products exactly,
// then lights what is left.
template <class Int>
void clipAndRun(Raster& raster, const Axis& major, const Axis& minor, const Walk& walk,
                bool endsInside, bool xMajor, Color color) {
    Steps<Int> steps{0, walk.n - 1};
    // Every pixel lies in the box spanned by the two end points: when both are
    // inside, so is the whole line.
    if (!endsInside) {
        steps =
            intersect(intersect(steps, inside<Int>(major)), walk.withMinorIn(inside<Int>(minor)));
        if (steps.first > steps.last) {
            return;
        }
    }
    run(raster, major, minor, walk, steps, xMajor, color);
}

bool narrow(int64_t v) {
    return v > -kNarrowLineLimit && v < kNarrowLineLimit;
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
    const bool endsInside = raster.contains(x0, y0) && raster.contains(x1, y1);
    if (narrow(x0) && narrow(y0) && narrow(x1) && narrow(y1) && narrow(raster.width()) &&
        narrow(raster.height())) {
        clipAndRun<int64_t>(raster, major, minor, walk, endsInside, xMajor, color);
    } else {
        clipAndRun<i128>(raster, major, minor, walk, endsInside, xMajor, color);
    }
}

void drawPolyline(Raster& raster, const Point* points, std::size_t count, Color color) {
    for (std::size_t i = 1; i < count; ++i) {
        const Point& from = points[i - 1];
        const Point& to = points[i];
        // In 64 bits: across the whole 32-bit range a difference wraps in int, and a
        // segment from INT_MIN to INT_MAX would pass for a one-pixel step.
        const int64_t dx = int64_t{to.x} - from.x;
        const int64_t dy = int64_t{to.y} - from.y;
        if (dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1 && (dx != 0 || dy != 0)) {
            raster.setPixel(from.x, from.y, color);
        } else {
            drawLine(raster, from.x, from.y, to.x, to.y, color);
        }
    }
}

}  // namespace raster
