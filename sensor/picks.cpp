/*
 * Turns uniform picks into signed spot displacements. Both public functions run the same loop and
 * differ only in the generator they build for the call, so equal arguments repeat the same list.
 */
#include "sensor/picks.h"

namespace sensor {

std::int32_t displacementFromPick(std::int32_t pick, std::int32_t noise) {
    // For noise 70 the picks 0 to 69 become -35 to 34; for noise 5, 0 to 4 become -2 to 2.
    return pick - noise / 2;
}

namespace {

template <typename Generator>
std::vector<std::int32_t> picksFrom(Generator& generator, std::int32_t lenslets,
                                    std::int32_t noise) {
    std::vector<std::int32_t> picks;
    // Without the clamp a negative count would convert to a huge size.
    picks.reserve(static_cast<std::size_t>(lenslets > 0 ? lenslets : 0));
    for (std::int32_t i = 0; i < lenslets; ++i) {
        picks.push_back(displacementFromPick(uniformPick(generator, noise), noise));
    }
    return picks;
}

}  // namespace

std::vector<std::int32_t> spotPicks(std::uint32_t seed, std::int32_t lenslets, std::int32_t noise) {
    std::mt19937 generator(seed);
    return picksFrom(generator, lenslets, noise);
}

std::vector<std::int32_t> wavefrontPicks(std::uint32_t seed, std::int64_t frame,
                                         std::int32_t lenslets, std::int32_t noise) {
    FrameDraws draws(seed, frame, DrawPurpose::Picks);
    return picksFrom(draws, lenslets, noise);
}

}  // namespace sensor
