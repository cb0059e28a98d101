/*
 * Splits each word from its low byte up with shifts, so 0xFF332211 comes out as 11, 22, 33, FF.
 */
#include "app/rgbx.h"

namespace app {

void packRgbx(const std::uint32_t* words, std::size_t count, std::uint8_t* bytes) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t word = words[i];
        bytes[4 * i] = static_cast<std::uint8_t>(word);
        bytes[4 * i + 1] = static_cast<std::uint8_t>(word >> 8);
        bytes[4 * i + 2] = static_cast<std::uint8_t>(word >> 16);
        bytes[4 * i + 3] = 0xFF;
    }
}

}  // namespace app
