/*
 * Draws repeatable spot displacements from a seeded generator. One generator serves the whole
 * frame, so each pick depends on the draws before it, and changing their order or number changes
 * later lenslets.
 */
#include "sensor/picks.h"

namespace sensor {

std::int32_t uniformPick(std::mt19937& generator, std::int32_t bound) {
    if (bound <= 0) {
        return 0;
    }
    const auto range = static_cast<std::uint32_t>(bound);
    std::uint64_t product = std::uint64_t{static_cast<std::uint32_t>(generator())} * range;
    auto low = static_cast<std::uint32_t>(product);
    // The remainder below is always smaller than range, so a low word of at least range can be
    // accepted without the division.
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

std::int32_t displacementFromPick(std::int32_t pick, std::int32_t noise) {
    // Noise 70 turns picks 0 to 69 into displacements -35 to 34.
    return pick - noise / 2;
}

std::vector<std::int32_t> spotPicks(std::uint32_t seed, std::int32_t lenslets, std::int32_t noise) {
    std::mt19937 generator(seed);
    std::vector<std::int32_t> picks;
    picks.reserve(static_cast<std::size_t>(lenslets > 0 ? lenslets : 0));
    for (std::int32_t i = 0; i < lenslets; ++i) {
        picks.push_back(displacementFromPick(uniformPick(generator, noise), noise));
    }
    return picks;
}

}  // namespace sensor
