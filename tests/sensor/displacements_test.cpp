/*
 * Checks two sources of displacements: random ones for range, evenness and repetition, and
 * explicit ones for order and restart. Most tests read through frameOf, which begins a frame
 * before drawing, so calling it twice on one source shows whether a new frame starts the sequence
 * over.
 */
#include "sensor/displacements.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace sensor {
namespace {

std::vector<std::int32_t> frameOf(Displacements& source, std::int32_t noise, int count) {
    source.beginFrame();
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(source.next(noise));
    }
    return values;
}

TEST(Displacements, RangeFollowsTheNoise) {
    struct Case {
        std::int32_t noise, lowest, highest;
    };
    // The range is P values starting at -(P / 2) in integer division: P=3 gives -1..1, while P=70
    // gives -35..34, one short on the positive side.
    for (const Case& c : {Case{2, -1, 0}, Case{3, -1, 1}, Case{70, -35, 34}, Case{150, -75, 74}}) {
        std::vector<std::int32_t> seen;
        // 200 seeds of 64 values make both ends all but certain to appear, so the extremes can be
        // compared exactly.
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            RandomDisplacements random(seed);
            const auto values = frameOf(random, c.noise, 64);
            seen.insert(seen.end(), values.begin(), values.end());
        }
        EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), c.lowest) << "P=" << c.noise;
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.highest) << "P=" << c.noise;
    }
}

TEST(Displacements, ZeroNoisePicksZeroWithoutDrawing) {
    std::mt19937 generator(5u);
    std::mt19937 untouched(5u);
    EXPECT_EQ(uniformPick(generator, 0), 0);
    // Equality compares the generators' states, so a single draw would show.
    EXPECT_EQ(generator, untouched);
    EXPECT_EQ(uniformPick(generator, 1), 0);
    EXPECT_NE(generator, untouched) << "a pick from one value still draws";
}

TEST(Displacements, PicksAreUniform) {
    std::mt19937 generator(2024u);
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

TEST(Displacements, FixedSeedRepeatsEveryFrame) {
    RandomDisplacements random(424242u);
    const auto first = frameOf(random, 150, 64);
    EXPECT_EQ(frameOf(random, 150, 64), first);
    RandomDisplacements other(424243u);
    EXPECT_NE(frameOf(other, 150, 64), first);
}

TEST(Displacements, ExplicitValuesRestartEachFrame) {
    ExplicitDisplacements given({19, -20, 0});
    // The fourth value is past the end of the list and comes out as 0.
    EXPECT_EQ(frameOf(given, 70, 4), (std::vector<std::int32_t>{19, -20, 0, 0}));
    // Noise 0 does not suppress given values.
    EXPECT_EQ(frameOf(given, 0, 3), (std::vector<std::int32_t>{19, -20, 0}));
}

}  // namespace
}  // namespace sensor
