// The random draws behind every frame, over many draws: uniform picks for the spots,
// unit normals for the turbulence.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "sensor/picks.h"
#include "sensor/turbulence.h"

namespace sensor {
namespace {

template <typename Generator>
void expectUniformPicks(Generator& generator) {
    constexpr int kBound = 7;
    constexpr int kPicks = 70000;
    std::vector<int> counts(kBound, 0);
    for (int i = 0; i < kPicks; ++i) {
        ++counts[uniformPick(generator, kBound)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, kPicks / kBound, 400);  // about 4 standard deviations
    }
}

// From the random mode's generator and from a frame's counter-based stream.
TEST(Displacements, PicksAreUniform) {
    std::mt19937 generator(2024u);
    expectUniformPicks(generator);
    FrameDraws draws(2024u, 7, DrawPurpose::Picks);
    expectUniformPicks(draws);
}

TEST(Gaussian, HasUnitVarianceAndNoMean) {
    std::mt19937 generator(5u);
    double sum = 0.0;
    double squares = 0.0;
    constexpr int kCount = 200000;
    for (int i = 0; i < kCount; ++i) {
        const double z = gaussian(generator);
        sum += z;
        squares += z * z;
    }
    EXPECT_NEAR(sum / kCount, 0.0, 0.01);
    EXPECT_NEAR(squares / kCount, 1.0, 0.01);
}

}  // namespace
}  // namespace sensor
