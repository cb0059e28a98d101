/*
 * Judges a drawing call by comparing the raster's words with a row-major copy taken before it. A
 * reset fills both raster and copy and has to come before the first check, since the copy must
 * match the raster's size. A check clips the reach, walks the rows from the top, then tests the
 * pins, and ends by refreshing the copy, so successive calls can be checked without another reset.
 */
#include "raster_watch.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace fuzz {
namespace {

using raster::Color;
using raster::Raster;

// Text beyond 159 characters is cut off by snprintf, not written past the buffer.
std::string describe(const char* what, int x, int y, std::uint32_t was, std::uint32_t now) {
    char text[160];
    std::snprintf(text, sizeof text, "%s at (%d, %d): word 0x%08" PRIX32 " became 0x%08" PRIX32,
                  what, x, y, was, now);
    return text;
}

// Clamps while still in 64 bits, so the narrowing cannot overflow: with size 480, -5 gives 0 and
// 3000000000 gives 480.
int clampTo(std::int64_t v, int size) {
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, size));
}

}  // namespace

// Leaves covers false, so pixels may also keep their old words.
Reach Reach::everywhere(const Raster& raster, Color colour) {
    Reach reach;
    reach.right = raster.width();
    reach.bottom = raster.height();
    reach.colours = {colour};
    return reach;
}

void RasterWatch::reset(Raster& raster, Color fill) {
    const std::size_t size =
        static_cast<std::size_t>(raster.width()) * static_cast<std::size_t>(raster.height());
    before_.assign(size, Raster::word(fill));
    std::copy(before_.begin(), before_.end(), raster.words());
}

void RasterWatch::reset(Raster& raster, const Raster& source, int dx, int dy) {
    for (int y = 0; y < raster.height(); ++y) {
        std::copy(source.row(y + dy) + dx, source.row(y + dy) + dx + raster.width(), raster.row(y));
    }
    // Reads the raster back as one run of width times height words, which relies on rows lying end
    // to end without padding.
    before_.assign(raster.words(), raster.words() + static_cast<std::size_t>(raster.width()) *
                                                        static_cast<std::size_t>(raster.height()));
}

std::string RasterWatch::checkRow(const Raster& raster, const Reach& reach, int y, int x0,
                                  int x1) const {
    const std::size_t base = static_cast<std::size_t>(y) * static_cast<std::size_t>(raster.width());
    const std::uint32_t* now = raster.row(y);
    const std::uint32_t* was = before_.data() + base;
    // An unchanged row is enough only without covers; a filled box must also show its colour where
    // nothing changed.
    if (!reach.covers && std::equal(now + x0, now + x1, was + x0)) {
        return {};
    }
    for (int x = x0; x < x1; ++x) {
        if (reach.covers) {
            if (now[x] != Raster::word(reach.colours.front())) {
                return describe("pixel left out of a filled box", x, y, was[x], now[x]);
            }
            continue;
        }
        if (now[x] == was[x]) {
            continue;
        }
        // Comes before the colour test, whose mask would hide a damaged top byte.
        if ((now[x] & Raster::kOpaque) != Raster::kOpaque) {
            return describe("top byte not restored", x, y, was[x], now[x]);
        }
        const Color colour = now[x] & raster::kColorMask;
        if (std::find(reach.colours.begin(), reach.colours.end(), colour) == reach.colours.end()) {
            return describe("pixel painted in a colour the call does not use", x, y, was[x],
                            now[x]);
        }
    }
    return {};
}

std::string RasterWatch::check(const Raster& raster, const Reach& reach) {
    const int width = raster.width();
    const int height = raster.height();
    const std::uint32_t* now = raster.words();
    const auto at = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x);
    };
    // Runs of words outside the reach are compared wholesale; a mismatch is then
    // located for the message.
    const auto same = [&](int y, int x0, int x1) -> std::string {
        // Returns on an empty run before a negative length could turn into a huge size_t.
        if (x0 >= x1 ||
            std::memcmp(now + at(x0, y), before_.data() + at(x0, y),
                        sizeof(std::uint32_t) * static_cast<std::size_t>(x1 - x0)) == 0) {
            return {};
        }
        for (int x = x0; x < x1; ++x) {
            if (now[at(x, y)] != before_[at(x, y)]) {
                return describe("pixel changed outside the call's reach", x, y, before_[at(x, y)],
                                now[at(x, y)]);
            }
        }
        return {};
    };

    int x0 = clampTo(reach.left, width);
    int x1 = clampTo(reach.right, width);
    int y0 = clampTo(reach.top, height);
    int y1 = clampTo(reach.bottom, height);
    // An empty box becomes all zeros, so every row counts as outside and the final copy gets an
    // empty range, not a reversed one.
    if (x0 >= x1 || y0 >= y1) {
        x0 = x1 = y0 = y1 = 0;
    }
    for (int y = 0; y < height; ++y) {
        const bool inside = y >= y0 && y < y1;
        // With width 480 and a box from 10 to 20, columns 0-9 and 20-479 must be unchanged, and
        // checkRow judges 10-19.
        std::string fault = inside ? same(y, 0, x0) : same(y, 0, width);
        if (fault.empty() && inside) {
            fault = checkRow(raster, reach, y, x0, x1);
        }
        if (fault.empty() && inside) {
            fault = same(y, x1, width);
        }
        if (!fault.empty()) {
            return fault;
        }
    }
    // Catches pixels that were never painted, which the row checks accept when covers is false. It
    // needs the old words, so it runs before the copy below.
    for (const Reach::Pin& pin : reach.pins) {
        if (!raster.contains(pin.x, pin.y)) {
            continue;
        }
        const std::uint32_t was = before_[at(pin.x, pin.y)];
        const std::uint32_t is = now[at(pin.x, pin.y)];
        if (pin.unchanged ? is != was : is != Raster::word(pin.colour)) {
            return describe(
                pin.unchanged ? "pixel that must keep its word changed" : "pixel not painted",
                pin.x, pin.y, was, is);
        }
    }
    // Only the box's rows need copying, as the others were just proved equal. A fault returns
    // earlier and leaves the old reference in place.
    std::copy(now + at(0, y0), now + at(0, y1),
              before_.begin() + static_cast<std::ptrdiff_t>(at(0, y0)));
    return {};
}

}  // namespace fuzz
