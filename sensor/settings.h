#pragma once

#include <cstdint>

#include "sensor/rules.h"

namespace sensor {

// The clear always covers this square, whatever the picture's size.
inline constexpr std::int32_t kFieldSize = 480;

// The window's five numbers, read afresh for every frame. A frame is made from a
// FrameRequest, which adds the wavefront, the seed, the frame number, the
// exaggeration and the loop to these.
struct Settings {
    std::int32_t lenslets = kLensletRange.initial;  // N
    std::int32_t noise = kNoiseRange.initial;       // P
    std::int32_t planeX = 100;                      // X0, x of the lenslet plane
    std::int32_t width = 480;                       // W, width of the picture
    std::int32_t height = 480;                      // H, height of the picture
    friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace sensor
