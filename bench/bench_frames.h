#pragma once

// The frames every benchmark times and the dump draws: 480 x 480, the most
// noise the settings allow (the longest rays), one fixed seed, so that every
// iteration and every run draws the same frame.
#include <array>
#include <cstdint>

#include "sensor/frame_numbers.h"
#include "sensor/rules.h"
#include "sensor/settings.h"

namespace bench {

inline constexpr std::uint32_t kSeed = 2024;

// Both ends of the lenslet range and three counts between them.
inline constexpr std::array<std::int64_t, 5> kLensletCounts = {sensor::kLensletRange.low, 7, 16, 32,
                                                               sensor::kLensletRange.high};

// A request as the window, the exporter and the page make one: the benchmarks
// time FrameMaker::make on it, so they run the products' own way into a frame.
inline sensor::FrameRequest frameRequest(std::int64_t lenslets, sensor::WavefrontMode mode) {
    sensor::FrameRequest request;
    request.settings.lenslets = static_cast<std::int32_t>(lenslets);
    request.settings.noise = static_cast<std::int32_t>(sensor::kNoiseRange.high);
    request.wavefront.mode = mode;
    request.seed = kSeed;
    return request;
}

}  // namespace bench
