/*
 * A pair of signed 32-bit coordinates, both zero by default, compared memberwise.
 */
#pragma once

#include <cstdint>

namespace raster {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace raster
