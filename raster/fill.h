#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace raster {

// words[0 .. count) = word, for the short runs a frame is mostly made of (a line's
// run within one row, a spot's row): four words per 16-byte store, the last store
// overlapping the one before, so a run of 4 to 8 words takes two stores and no
// loop set-up. count <= 0 writes nothing.
inline void fillRun(std::uint32_t* words, std::ptrdiff_t count, std::uint32_t word) {
    if (count < 4) {
        // Straight-line stores: as a loop, clang vectorises it for WebAssembly with
        // set-up that costs more than the one to three stores.
        if (count > 0) {
            words[0] = word;
        }
        if (count > 1) {
            words[1] = word;
        }
        if (count > 2) {
            words[2] = word;
        }
        return;
    }
    using Words4 = std::uint32_t __attribute__((vector_size(16)));
    const Words4 four = {word, word, word, word};
    std::uint32_t* const last = words + count - 4;
    for (; words < last; words += 4) {
        std::memcpy(words, &four, sizeof four);
    }
    std::memcpy(last, &four, sizeof four);
}

}  // namespace raster
