/*
 * Supplies spot displacements, drawn at random or read from a list. For random ones, beginFrame
 * reseeds the generator and next then draws them in turn, so a fixed seed repeats the same
 * sequence each frame.
 */
#include "sensor/displacements.h"

#include <chrono>

namespace sensor {

std::int32_t uniformPick(std::mt19937& generator, std::int32_t bound) {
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
    // The high word is the pick, in 0 .. bound - 1: with a bound of 10, a generator value of 2^31
    // gives 5.
    return static_cast<std::int32_t>(product >> 32);
}

std::int32_t displacementFromPick(std::int32_t pick, std::int32_t noise) {
    // Centres the picks on zero: noise 5 gives -2 .. 2, noise 4 gives -2 .. 1.
    return pick - noise / 2;
}

std::uint32_t clockSeed() {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks);
}

RandomDisplacements::RandomDisplacements() : fixedSeed_(false), seed_(0) {}

RandomDisplacements::RandomDisplacements(std::uint32_t seed) : fixedSeed_(true), seed_(seed) {}

void RandomDisplacements::beginFrame() {
    generator_.seed(fixedSeed_ ? seed_ : clockSeed());
}

std::int32_t RandomDisplacements::next(std::int32_t noise) {
    return displacementFromPick(uniformPick(generator_, noise), noise);
}

ExplicitDisplacements::ExplicitDisplacements(std::vector<std::int32_t> values)
    : values_(std::move(values)) {}

std::int32_t ExplicitDisplacements::next(std::int32_t /*noise*/) {
    // Once the list is used up, further spots get 0.
    return cursor_ < values_.size() ? values_[cursor_++] : 0;
}

}  // namespace sensor
