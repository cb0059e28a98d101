#include "sensor/frame_numbers.h"

#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace sensor {
namespace {

Settings withLenslets(std::int32_t n, std::int32_t noise = 70) {
    return Settings{n, noise, 100, 480, 480};
}

TEST(Geometry, FrameNumbersForSmallAndLargeCounts) {
    struct Case {
        std::int32_t n;
        FrameGeometry expected;  // c, a, e, s, h0
        std::int32_t lastLensletBottom;
    };
    for (const Case& c : {Case{3, {80, 40, 60, 160, 50}, 480}, Case{7, {34, 17, 83, 68, 50}, 476},
                          Case{64, {3, 1, 99, 7, 50}, 448}}) {
        const FrameGeometry frame = frameGeometry(withLenslets(c.n));
        EXPECT_EQ(frame, c.expected) << "N=" << c.n;
        EXPECT_EQ(frame.left + frame.halfWidth, 100) << "flat side on the plane, N=" << c.n;
        EXPECT_EQ(lensletRows(frame, c.n).bottom, c.lastLensletBottom) << "N=" << c.n;
    }
    EXPECT_EQ(lensletRows(frameGeometry(withLenslets(3)), 1), (LensletRows{0, 160, 80}));
}

TEST(Geometry, GridRowsOfSevenSpreadOverTheWholeHeight) {
    std::vector<std::int32_t> rows;
    for (std::int32_t k = 1; k <= 7; ++k) {
        rows.push_back(gridRow(withLenslets(7), k));
    }
    EXPECT_EQ(rows, (std::vector<std::int32_t>{68, 137, 205, 274, 342, 411, 480}));
}

// The rounded quotient 480 / N lies just below the true value for these N, and the
// product inherits it: the only rows that differ from floor(480 k / N).
TEST(Geometry, GridRowsMovedByTheRoundedQuotient) {
    const std::set<std::pair<int, int>> moved = {{21, 21}, {29, 29}, {42, 42}, {53, 53},
                                                 {58, 58}, {42, 21}, {58, 29}};
    for (std::int32_t n = 3; n <= 64; ++n) {
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int32_t exact = 480 * k / n;
            const std::int32_t expected = moved.count({n, k}) != 0 ? exact - 1 : exact;
            ASSERT_EQ(gridRow(withLenslets(n), k), expected) << "N=" << n << " k=" << k;
        }
    }
}

TEST(Geometry, StepsAndSigns) {
    struct Case {
        std::int32_t n, d;
        WavefrontStep expected;
    };
    for (const Case& c :
         {Case{3, 19, {8, -1}}, Case{3, -20, {8, 1}}, Case{3, 0, {0, -1}}, Case{7, 10, {1, -1}},
          Case{3, 240, {101, -1}}, Case{3, -240, {101, 1}}, Case{64, -1, {0, 1}}}) {
        EXPECT_EQ(wavefrontStep(withLenslets(c.n), c.d), c.expected) << c.n << "," << c.d;
    }
}

TEST(Geometry, ChainOfThreeWithGivenDisplacements) {
    ExplicitDisplacements given({19, -20, 0});
    const auto lenslets = frameNumbers(withLenslets(3), given);
    ASSERT_EQ(lenslets.size(), 3u);
    const std::vector<Segment> expected = {
        {{42, 0}, {34, 160}}, {{34, 160}, {50, 320}}, {{50, 320}, {50, 480}}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lenslets[i].segment, expected[i]) << "lenslet " << i + 1;
    }
    EXPECT_EQ(lenslets[0].displacedSpotY, 99);
    EXPECT_EQ(lenslets[1].displacedSpotY, 220);
    EXPECT_EQ(lenslets[2].displacedSpotY, 400);
}

TEST(Geometry, ChainOfSevenWithEqualDisplacements) {
    ExplicitDisplacements given(std::vector<std::int32_t>(7, 10));
    const auto lenslets = frameNumbers(withLenslets(7), given);
    EXPECT_EQ(lenslets.front().segment, (Segment{{49, 0}, {48, 68}}));
    EXPECT_EQ(lenslets.back().segment, (Segment{{38, 408}, {36, 476}}));
}

TEST(Geometry, ChainIsContinuousAndLensletsShareRows) {
    for (std::int32_t n : {3, 17, 64}) {
        RandomDisplacements random(12345u);
        const auto lenslets = frameNumbers(withLenslets(n, 150), random);
        for (std::size_t i = 1; i < lenslets.size(); ++i) {
            EXPECT_EQ(lenslets[i].segment.start, lenslets[i - 1].segment.end) << n << "," << i;
            EXPECT_EQ(lenslets[i].rows.top, lenslets[i - 1].rows.bottom) << n << "," << i;
        }
    }
}

TEST(Geometry, NoNoiseGivesAStraightChain) {
    for (std::int32_t noise : {0, 1}) {
        RandomDisplacements random(7u);
        for (const LensletNumbers& lenslet : frameNumbers(withLenslets(5, noise), random)) {
            EXPECT_EQ(lenslet.displacement, 0);
            EXPECT_EQ(lenslet.step, (WavefrontStep{0, -1}));
            EXPECT_EQ(lenslet.segment.start.x, 50);
            EXPECT_EQ(lenslet.segment.end.x, 50);
        }
    }
}

}  // namespace
}  // namespace sensor
