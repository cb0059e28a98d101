// Noise alone, rebuilt: over many seeds the chain's vertices are a random walk of
// the measured runs. (No noise, no error: wavefront_test.)
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sensor/estimator.h"
#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

struct Walk {
    double pistonFree = 0.0;   // mean square about the vertices' mean, over edges and seeds
    double firstSquare = 0.0;  // after the first lenslet, anchored at the top
    double lastSquare = 0.0;   // after the last one
    double spread = 0.0;       // standard error of pistonFree
};

// The flat mode with noise alone: the truth is 0, so the chain is all error.
Walk measure(std::int32_t lenslets, std::int32_t noise, std::uint32_t seeds) {
    Walk walk;
    FrameMaker maker;
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.settings.noise = noise;
    request.wavefront.mode = WavefrontMode::Flat;
    double squares = 0.0;
    for (std::uint32_t seed = 0; seed < seeds; ++seed) {
        request.seed = seed * 7919u;
        const std::vector<double> v = chainVertices(maker.make(request));
        double mean = 0.0;
        for (const double x : v) {
            mean += x / static_cast<double>(v.size());
        }
        double sample = 0.0;
        for (const double x : v) {
            sample += (x - mean) * (x - mean) / static_cast<double>(v.size());
        }
        walk.pistonFree += sample;
        squares += sample * sample;
        walk.firstSquare += v[1] * v[1];
        walk.lastSquare += v.back() * v.back();
    }
    walk.pistonFree /= seeds;
    walk.firstSquare /= seeds;
    walk.lastSquare /= seeds;
    walk.spread = std::sqrt((squares / seeds - walk.pistonFree * walk.pistonFree) / seeds);
    return walk;
}

// One pick R - P div 2 with odd P has mean 0 and variance (P^2 - 1) / 12; each
// vertex adds a run of s / f pixels per pixel of displacement. Over the N + 1
// edges with the mean removed, the walk's mean square is
// sigma_step^2 N (N + 2) / (6 (N + 1)).
double theory(std::int32_t lenslets, std::int32_t noise) {
    const double pitch = 480 / lenslets;
    const double step = pitch / 380.0;
    const double variance = step * step * (noise * noise - 1.0) / 12.0;
    const double n = lenslets;
    return variance * n * (n + 2) / (6 * (n + 1));
}

TEST(NoiseTheory, PistonFreeChainMatchesTheRandomWalk) {
    struct Case {
        std::int32_t lenslets, noise;
    };
    for (const Case& c : {Case{4, 31}, Case{16, 149}, Case{64, 149}, Case{10, 71}}) {
        const Walk walk = measure(c.lenslets, c.noise, 20000);
        const double expected = theory(c.lenslets, c.noise);
        // Four standard errors of the sample's own spread.
        EXPECT_NEAR(walk.pistonFree, expected, 4 * walk.spread)
            << "N=" << c.lenslets << " P=" << c.noise << " ratio " << walk.pistonFree / expected;
    }
}

// Anchored at the top, the variance grows with the number of steps: N times larger
// after N lenslets than after one.
TEST(NoiseTheory, VarianceGrowsWithTheNumberOfSteps) {
    const Walk walk = measure(16, 149, 4000);
    EXPECT_NEAR(walk.lastSquare / walk.firstSquare, 16.0, 16.0 * 0.12);
}

}  // namespace
}  // namespace sensor
