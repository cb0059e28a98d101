#include "raster/flood_fill.h"

#include <algorithm>

namespace raster {

// A painted pixel is stored as the brush colour with a zero top byte, which no
// untouched word has (they all carry 0xFF). That marks it as visited even when
// the region already held the brush colour; the top byte is restored at the end.
void FloodFill::operator()(Raster& raster, int x, int y, Color border, Color brush) {
    if (!raster.contains(x, y)) {
        return;
    }
    // A border outside 24 bits matches no pixel; 0 is never an untouched word.
    stopWord_ = (border & ~kColorMask) == 0 ? Raster::word(border) : 0;
    markWord_ = brush & kColorMask;
    pending_.clear();
    painted_.clear();
    pending_.push_back({y, x, x});
    while (!pending_.empty()) {
        const Span span = pending_.back();
        pending_.pop_back();
        scan(raster, span);
    }
    for (const Span& s : painted_) {
        std::uint32_t* row = raster.row(s.y);
        for (int i = s.left; i <= s.right; ++i) {
            row[i] |= Raster::kOpaque;
        }
    }
}

// Paints every open run of row span.y that touches [span.left, span.right] and
// queues the rows above and below over each painted run; runs continue past the
// span's ends, and only shared columns link rows, so nothing leaks diagonally.
void FloodFill::scan(Raster& raster, Span span) {
    std::uint32_t* row = raster.row(span.y);
    const int width = raster.width();
    auto open = [&](int i) { return row[i] != stopWord_ && (row[i] & Raster::kOpaque) != 0; };
    for (int x = span.left; x <= span.right; ++x) {
        if (!open(x)) {
            continue;
        }
        int left = x;
        while (left > 0 && open(left - 1)) {
            --left;
        }
        int right = x;
        while (right + 1 < width && open(right + 1)) {
            ++right;
        }
        std::fill(row + left, row + right + 1, markWord_);
        painted_.push_back({span.y, left, right});
        if (span.y > 0) {
            pending_.push_back({span.y - 1, left, right});
        }
        if (span.y + 1 < raster.height()) {
            pending_.push_back({span.y + 1, left, right});
        }
        x = right + 1;  // right + 1 is closed or past the edge
    }
}

}  // namespace raster
