#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

namespace sensor {

// The (N, k) whose grid row trunc((H / N) * k), H = 480, lies one row above
// floor(480 k / N): the rounded quotient is just below the true value for these N,
// and the product inherits it. Every other row of every N is floor(480 k / N).
inline constexpr std::pair<std::int32_t, std::int32_t> kGridRowsMovedByRounding[] = {
    {21, 21}, {29, 29}, {42, 42}, {53, 53}, {58, 58}, {42, 21}, {58, 29}};

inline bool gridRowMovedByRounding(std::int32_t n, std::int32_t k) {
    return std::find(std::begin(kGridRowsMovedByRounding), std::end(kGridRowsMovedByRounding),
                     std::pair{n, k}) != std::end(kGridRowsMovedByRounding);
}

}  // namespace sensor
