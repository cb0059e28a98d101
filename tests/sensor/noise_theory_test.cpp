// Noise alone, rebuilt: over many seeds the chain's error is a random walk of the
// measured steps. (No noise, no error: wavefront_test.)
#include <gtest/gtest.h>

#include <vector>

#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

struct Walk {
    double meanSquare = 0.0;   // over boundaries and seeds
    double firstSquare = 0.0;  // after the first lenslet
    double lastSquare = 0.0;   // after the last one
};

Walk measure(std::int32_t lenslets, std::int32_t noise, std::uint32_t seeds) {
    Walk walk;
    FrameMaker maker;
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.settings.noise = noise;
    request.wavefront.mode = WavefrontMode::Flat;
    for (std::uint32_t seed = 0; seed < seeds; ++seed) {
        request.seed = seed * 7919u;
        const FrameNumbers frame = maker.make(request);
        walk.meanSquare += *frame.rmsError * *frame.rmsError;
        const auto squareAt = [&](const LensletNumbers& l) {
            const double error = l.segment.end.x - *l.wavefrontX;
            return error * error;
        };
        walk.firstSquare += squareAt(frame.lenslets.front());
        walk.lastSquare += squareAt(frame.lenslets.back());
    }
    walk.meanSquare /= seeds;
    walk.firstSquare /= seeds;
    walk.lastSquare /= seeds;
    return walk;
}

// One pick R - P div 2 has variance (P^2 - 1) / 12 and mean -1/2 for even P; a
// step carries k = 2 s / f pixels per pixel of displacement; after j steps the
// error has variance j k^2 sigma^2 plus the squared drift (j k mu)^2, and the final
// rounding adds 1/12. Averaged over the N boundaries:
// k^2 sigma^2 (N + 1) / 2 + k^2 mu^2 (N + 1)(2N + 1) / 6 + 1/12.
double theory(std::int32_t lenslets, std::int32_t noise) {
    const double pitch = 480 / lenslets;
    const double k = 2.0 * pitch / 380.0;
    const double variance = (noise * noise - 1.0) / 12.0;
    const double mean = noise % 2 == 0 ? -0.5 : 0.0;
    const double n = lenslets;
    return k * k * variance * (n + 1) / 2 + k * k * mean * mean * (n + 1) * (2 * n + 1) / 6 +
           1.0 / 12.0;
}

TEST(NoiseTheory, MeanSquareErrorMatchesTheRandomWalk) {
    struct Case {
        std::int32_t lenslets, noise;
    };
    for (const Case& c : {Case{4, 31}, Case{16, 150}, Case{64, 150}, Case{10, 70}}) {
        const Walk walk = measure(c.lenslets, c.noise, 20000);
        EXPECT_NEAR(walk.meanSquare / theory(c.lenslets, c.noise), 1.0, 0.05)
            << "N=" << c.lenslets << " P=" << c.noise;
    }
}

// The variance grows with the number of steps: N times larger after N lenslets
// than after one (odd P, so no drift).
TEST(NoiseTheory, VarianceGrowsWithTheNumberOfSteps) {
    const Walk walk = measure(16, 151 - 2, 4000);  // P = 149
    EXPECT_NEAR(walk.lastSquare / walk.firstSquare, 16.0, 16.0 * 0.12);
}

}  // namespace
}  // namespace sensor
