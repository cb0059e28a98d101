#pragma once

#include <cstdint>

#include "sensor/rules.h"

namespace sensor {

// The clear always covers this square, whatever the picture's size.
inline constexpr std::int32_t kFieldSize = 480;

// The five numbers a frame is computed from, read afresh for every frame.
struct Settings {
    std::int32_t lenslets = kLensletRange.initial;  // N
    std::int32_t noise = kNoiseRange.initial;       // P
    std::int32_t planeX = 100;                      // X0, x of the lenslet plane
    std::int32_t width = 480;                       // W, width of the picture
    std::int32_t height = 480;                      // H, height of the picture
};

}  // namespace sensor
