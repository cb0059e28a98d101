#pragma once

#include <cstdint>

namespace sensor {

// The clear always covers this square, whatever the picture's size.
inline constexpr std::int32_t kFieldSize = 480;

// The five numbers a frame is computed from, read afresh for every frame.
struct Settings {
    std::int32_t lenslets = 3;  // N, 3..64
    std::int32_t noise = 70;    // P, 0..150
    std::int32_t planeX = 100;  // X0, x of the lenslet plane
    std::int32_t width = 480;   // W, width of the picture
    std::int32_t height = 480;  // H, height of the picture
};

}  // namespace sensor
