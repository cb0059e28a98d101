#pragma once

#include <cstddef>
#include <cstdint>

namespace app {

// Writes `count` raster words (colour 0x..BBGGRR in the low 24 bits) as the bytes
// R, G, B, 0xFF each: the memory layout of QImage::Format_RGBX8888 whatever the
// machine's byte order.
void packRgbx(const std::uint32_t* words, std::size_t count, std::uint8_t* bytes);

}  // namespace app
