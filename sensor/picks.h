#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "sensor/counter_draws.h"

namespace sensor {

// Uniform pick 0 <= R < bound from a 32-bit generator (Lemire's multiply-and-reject),
// so a seed gives the same picks with every compiler and standard library.
// bound <= 0 yields 0 and draws nothing from the generator.
template <typename Generator>
std::int32_t uniformPick(Generator& generator, std::int32_t bound) {
    if (bound <= 0) {
        return 0;
    }
    const auto range = static_cast<std::uint32_t>(bound);
    std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(generator())} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // Reject the few low words that would make some results one pick likelier.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t{static_cast<std::uint32_t>(generator())} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(product >> 32);
}

// The displacement rule: d = R - (P div 2), division truncating toward zero.
std::int32_t displacementFromPick(std::int32_t pick, std::int32_t noise);

// A frame's random displacements, one per lenslet from the top: the generator
// seeded once with `seed`, then one pick per lenslet. The same three numbers give
// the same picks on every processor.
std::vector<std::int32_t> spotPicks(std::uint32_t seed, std::int32_t lenslets, std::int32_t noise);

// The wavefront modes' picks: the same rule from the frame's own counter-based
// stream, keyed by the seed and counted from the frame, so that a loop's earlier
// frames start their picks in constant time.
std::vector<std::int32_t> wavefrontPicks(std::uint32_t seed, std::int64_t frame,
                                         std::int32_t lenslets, std::int32_t noise);

}  // namespace sensor
