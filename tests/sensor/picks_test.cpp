#include "sensor/picks.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

TEST(Displacements, RangeFollowsTheNoise) {
    struct Case {
        std::int32_t noise, lowest, highest;
    };
    // The P values start at -(P / 2), with the half cut off: P = 3 gives -1 to 1, P = 70 gives -35
    // to 34.
    for (const Case& c : {Case{2, -1, 0}, Case{3, -1, 1}, Case{70, -35, 34}, Case{150, -75, 74}}) {
        std::vector<std::int32_t> seen;
        // 200 seeds of 64 picks make 12800 draws, enough to meet both ends even of 150 values, so
        // the extremes can be compared exactly.
        for (std::uint32_t seed = 0; seed < 200; ++seed) {
            const auto values = spotPicks(seed, 64, c.noise);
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
    // Generators compare by state, so even one draw would show here.
    EXPECT_EQ(generator, untouched);
    EXPECT_EQ(uniformPick(generator, 1), 0);
    EXPECT_NE(generator, untouched) << "a pick from one value still draws";
}

TEST(Displacements, TheSeedAloneFixesThePicks) {
    const auto first = spotPicks(424242u, 64, 150);
    EXPECT_EQ(spotPicks(424242u, 64, 150), first);
    EXPECT_NE(spotPicks(424243u, 64, 150), first);
    // The generator is seeded once and picked from in lenslet order: fewer lenslets
    // are the first picks of more.
    EXPECT_EQ(spotPicks(424242u, 5, 150),
              std::vector<std::int32_t>(first.begin(), first.begin() + 5));
}

// The wavefront modes' picks come from a stream keyed by the seed and counted from
// the frame: frame 1 of seed 5 is not frame 0 of seed 6, as it was when frames were
// seeded with seed + K, and no frame's picks depend on how far it is from frame 0.
TEST(Displacements, WavefrontPicksAreKeyedBySeedAndFrame) {
    const auto picks = wavefrontPicks(5u, 1, 64, 150);
    EXPECT_EQ(wavefrontPicks(5u, 1, 64, 150), picks);
    EXPECT_NE(wavefrontPicks(6u, 0, 64, 150), picks);
    EXPECT_NE(wavefrontPicks(5u, 2, 64, 150), picks);
    EXPECT_NE(wavefrontPicks(5u, std::int64_t{1} << 32 | 1, 64, 150), picks)
        << "the frame's high word counts";
    EXPECT_EQ(wavefrontPicks(5u, 1, 5, 150),
              std::vector<std::int32_t>(picks.begin(), picks.begin() + 5));

    FrameRequest request;
    request.settings.lenslets = 64;
    request.settings.noise = 150;
    request.wavefront.mode = WavefrontMode::Flat;
    request.seed = 5;
    request.frame = 1;
    std::vector<std::int32_t> used;
    for (const LensletNumbers& l : FrameMaker().make(request).lenslets) {
        used.push_back(l.displacement);
    }
    EXPECT_EQ(used, picks) << "a flat wavefront moves no spot: the picks alone";
}

TEST(Displacements, GivenValuesStandInForThePicks) {
    FrameRequest request;
    request.settings.lenslets = 4;
    request.displacements = std::vector<std::int32_t>{19, -20, 0};
    std::vector<std::int32_t> used;
    for (const LensletNumbers& l : FrameMaker().make(request).lenslets) {
        used.push_back(l.displacement);
    }
    EXPECT_EQ(used, (std::vector<std::int32_t>{19, -20, 0, 0})) << "0 past the given values";
}

}  // namespace
}  // namespace sensor
