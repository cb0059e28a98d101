#include "raster/flood_fill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "raster/fill.h"

namespace raster {

namespace {

// A word the fill may paint: not the border, not yet painted (top byte nonzero).
bool isOpen(std::uint32_t word, std::uint32_t stop) {
    return word != stop && (word & Raster::kOpaque) != 0;
}

// Whether any of the four words at `at` is not open.
#if defined(__SSE2__)
bool anyClosed(const std::uint32_t* at, __m128i stops, __m128i opaque) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i closed =
        _mm_or_si128(_mm_cmpeq_epi32(four, stops),
                     _mm_cmpeq_epi32(_mm_and_si128(four, opaque), _mm_setzero_si128()));
    return _mm_movemask_epi8(closed) != 0;
}
#else
using Words4 = std::uint32_t __attribute__((vector_size(16)));
bool anyClosed(const std::uint32_t* at, Words4 stops, Words4 opaque) {
    Words4 four;
    std::memcpy(&four, at, sizeof four);
    const auto closed = (four == stops) | ((four & opaque) == Words4{});
    std::uint64_t halves[2];
    std::memcpy(halves, &closed, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}
#endif

// Paints `mark` over row[from], row[from + 1], ... while they are open and
// returns the first i in [from, end) whose word is not open, or end: four words
// per step (one test, one store) while all four are open, then word by word.
int paintOpen(std::uint32_t* row, int from, int end, std::uint32_t stop, std::uint32_t mark) {
#if defined(__SSE2__)
    const __m128i stops = _mm_set1_epi32(static_cast<int>(stop));
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(Raster::kOpaque));
    const __m128i marks = _mm_set1_epi32(static_cast<int>(mark));
    int i = from;
    while (i + 4 <= end && !anyClosed(row + i, stops, opaque)) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), marks);
        i += 4;
    }
#else
    const Words4 stops = {stop, stop, stop, stop};
    const Words4 opaque = {Raster::kOpaque, Raster::kOpaque, Raster::kOpaque, Raster::kOpaque};
    const Words4 marks = {mark, mark, mark, mark};
    int i = from;
    while (i + 4 <= end && !anyClosed(row + i, stops, opaque)) {
        std::memcpy(row + i, &marks, sizeof marks);
        i += 4;
    }
#endif
    while (i < end && isOpen(row[i], stop)) {
        row[i] = mark;
        ++i;
    }
    return i;
}

}  // namespace

// A painted pixel is stored as the brush colour with a zero top byte, which no
// untouched word has (they all carry 0xFF). That marks it as visited even when
// the region already held the brush colour; the top byte is restored at the end.
void FloodFill::operator()(Raster& raster, int x, int y, Color border, Color brush) {
    if (!raster.contains(x, y)) {
        return;
    }
    // A border outside 24 bits matches no pixel; 0 is never an untouched word.
    stopWord_ = (border & ~kColorMask) == 0 ? Raster::word(border) : 0;
    // When the brush is the border colour (a shape filled in its outline's
    // colour), a painted pixel is closed as it is: it is painted in its final
    // word and needs no restoring.
    const bool brushStops = Raster::word(brush) == stopWord_;
    markWord_ = brushStops ? stopWord_ : brush & kColorMask;
    restore_ = !brushStops;
    pending_.clear();
    painted_.clear();
    pending_.push_back({y, x, x, 0});
    while (!pending_.empty()) {
        const Span span = pending_.back();
        pending_.pop_back();
        scan(raster, span);
    }
    if (!restore_) {
        return;
    }
    // Every painted word holds markWord_ exactly: restoring its top byte is a
    // plain fill with the brush word.
    const std::uint32_t word = Raster::word(brush);
    for (const Span& s : painted_) {
        std::uint32_t* row = raster.row(s.y);
        std::fill(row + s.left, row + s.right + 1, word);
    }
}

void FloodFill::queue(const Raster& raster, int y, int left, int right, int from) {
    if (y >= 0 && y < raster.height() && left <= right) {
        pending_.push_back({y, left, right, from});
    }
}

// Paints every open run of row span.y that touches [span.left, span.right] and
// queues the rows above and below over each painted run; runs continue past the
// span's ends, and only shared columns link rows, so nothing leaks diagonally.
// The row the span came from is painted over [span.left, span.right] already, so
// only a run's overhang beyond that is queued back towards it.
void FloodFill::scan(Raster& raster, Span span) {
    std::uint32_t* row = raster.row(span.y);
    const int width = raster.width();
    const std::uint32_t stop = stopWord_;
    for (int x = span.left; x <= span.right; ++x) {
        if (!isOpen(row[x], stop)) {
            continue;
        }
        int left = x;
        while (left > 0 && isOpen(row[left - 1], stop)) {
            --left;
        }
        fillRun(row + left, x - left, markWord_);
        const int right = paintOpen(row, x, width, stop, markWord_) - 1;
        if (restore_) {
            painted_.push_back({span.y, left, right, 0});
        }
        if (span.from == 0) {
            queue(raster, span.y - 1, left, right, -1);
            queue(raster, span.y + 1, left, right, +1);
        } else {
            queue(raster, span.y + span.from, left, right, span.from);
            queue(raster, span.y - span.from, left, span.left - 1, -span.from);
            queue(raster, span.y - span.from, span.right + 1, right, -span.from);
        }
        x = right + 1;  // right + 1 is closed or past the edge
    }
}

}  // namespace raster
