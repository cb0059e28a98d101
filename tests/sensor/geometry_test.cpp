/*
 * Checks the whole-pixel arithmetic that turns settings into the numbers of a drawn frame.
 * withLenslets feeds each test, setting the lenslet count and the noise and leaving the rest at
 * their defaults, so the expected tables hold only while those defaults stay. Some tests compare
 * hand-worked numbers for chosen counts; others loop and check a relation between neighbours or
 * against an exact quotient. They share no state and can run in any order.
 */
#include "sensor/frame_numbers.h"

#include <vector>

#include <gtest/gtest.h>

#include "moved_grid_rows.h"
#include "requests.h"

namespace sensor {
namespace {

Settings withLenslets(std::int32_t n, std::int32_t noise = 70) {
    return Settings{.lenslets = n, .noise = noise};
}

TEST(Geometry, FrameNumbersForSmallAndLargeCounts) {
    struct Case {
        std::int32_t n;
        FrameGeometry expected;  // c, a, e, s, h0
        // The pitch s is truncated, so the lenslets may stop short of the height: 480 / 64 gives
        // 7, and 64 x 7 = 448 leaves 32 rows uncovered.
        std::int32_t lastLensletBottom;
    };
    for (const Case& c : {Case{3, {80, 40, 60, 160, 50}, 480}, Case{7, {34, 17, 83, 68, 50}, 476},
                          Case{64, {3, 1, 99, 7, 50}, 448}}) {
        const FrameGeometry frame = frameGeometry(withLenslets(c.n));
        EXPECT_EQ(frame, c.expected) << "N=" << c.n;
        EXPECT_EQ(frame.left + frame.halfWidth, Settings{}.planeX)
            << "flat side on the plane, N=" << c.n;
        EXPECT_EQ(lensletRows(frame, c.n).bottom, c.lastLensletBottom) << "N=" << c.n;
    }
    // Lenslets count from 1, so the first one starts at row 0.
    EXPECT_EQ(lensletRows(frameGeometry(withLenslets(3)), 1), (LensletRows{0, 160, 80}));
}

TEST(Geometry, GridRowsOfSevenSpreadOverTheWholeHeight) {
    std::vector<std::int32_t> rows;
    for (std::int32_t k = 1; k <= 7; ++k) {
        rows.push_back(gridRow(withLenslets(7), k));
    }
    // The quotient keeps its fraction until after the product: 480 / 7 x 2 = 137.1 gives 137,
    // where the truncated pitch 68 would give 136.
    EXPECT_EQ(rows, (std::vector<std::int32_t>{68, 137, 205, 274, 342, 411, 480}));
}

TEST(Geometry, GridRowsMovedByTheRoundedQuotient) {
    const std::int32_t height = Settings{}.height;
    for (std::int32_t n = 3; n <= 64; ++n) {
        for (std::int32_t k = 1; k <= n; ++k) {
            const std::int32_t exact = height * k / n;
            const std::int32_t expected = gridRowMovedByRounding(n, k) ? exact - 1 : exact;
            ASSERT_EQ(gridRow(withLenslets(n), k), expected) << "N=" << n << " k=" << k;
        }
    }
}

TEST(Geometry, StepsAndSigns) {
    struct Case {
        std::int32_t n, d;
        WavefrontStep expected;
    };
    // The size is s |d| / 380 truncated, as in 160 x 20 / 380 = 8.4, so 8. The sign is opposite to
    // that of d and survives a size of 0; d = 0 itself takes -1.
    for (const Case& c :
         {Case{3, 19, {8, -1}}, Case{3, -20, {8, 1}}, Case{3, 0, {0, -1}}, Case{7, 10, {1, -1}},
          Case{3, 240, {101, -1}}, Case{3, -240, {101, 1}}, Case{64, -1, {0, 1}}}) {
        EXPECT_EQ(wavefrontStep(withLenslets(c.n), c.d), c.expected) << c.n << "," << c.d;
    }
}

// The chain's segments and the displaced spots for given displacements. (That each
// segment starts where the last ended is checked for every N in frame_properties.)
TEST(Geometry, ChainsAndSpotsForGivenDisplacements) {
    struct Case {
        std::int32_t n;
        std::vector<std::int32_t> displacements;
        std::vector<Segment> segments;
        std::vector<std::int32_t> displacedSpots;
    };
    // The first segment starts one signed step from h0 = 50, and each end lies two steps beyond
    // the previous end, the first counted from 50. For N=3 that gives 50 - 8 = 42, 50 - 16 = 34,
    // then 34 + 16 = 50. A spot is its lenslet's centre row plus d: 80 + 19 = 99.
    const Case cases[] = {
        {3,
         {19, -20, 0},
         {{{42, 0}, {34, 160}}, {{34, 160}, {50, 320}}, {{50, 320}, {50, 480}}},
         {99, 220, 400}},
        {7,
         std::vector<std::int32_t>(7, 10),
         {{{49, 0}, {48, 68}},
          {{48, 68}, {46, 136}},
          {{46, 136}, {44, 204}},
          {{44, 204}, {42, 272}},
          {{42, 272}, {40, 340}},
          {{40, 340}, {38, 408}},
          {{38, 408}, {36, 476}}},
         {44, 112, 180, 248, 316, 384, 452}},
    };
    for (const Case& c : cases) {
        std::vector<Segment> segments;
        std::vector<std::int32_t> spots;
        for (const LensletNumbers& lenslet :
             givenFrame(withLenslets(c.n), c.displacements).lenslets) {
            segments.push_back(lenslet.segment);
            spots.push_back(lenslet.displacedSpotY);
        }
        EXPECT_EQ(segments, c.segments) << "N=" << c.n;
        EXPECT_EQ(spots, c.displacedSpots) << "N=" << c.n;
    }
}

TEST(Geometry, LensletsShareRows) {
    for (std::int32_t n : {3, 17, 64}) {
        const auto lenslets = seededFrame(withLenslets(n, 150), 12345u).lenslets;
        for (std::size_t i = 1; i < lenslets.size(); ++i) {
            EXPECT_EQ(lenslets[i].rows.top, lenslets[i - 1].rows.bottom) << n << "," << i;
        }
    }
}

TEST(Geometry, NoNoiseGivesAStraightChain) {
    // A noise of 1 leaves a single possible pick, 0, so it must act like no noise.
    for (std::int32_t noise : {0, 1}) {
        for (const LensletNumbers& lenslet : seededFrame(withLenslets(5, noise), 7u).lenslets) {
            EXPECT_EQ(lenslet.displacement, 0);
            EXPECT_EQ(lenslet.step, (WavefrontStep{0, -1}));
            EXPECT_EQ(lenslet.segment.start.x, 50);
            EXPECT_EQ(lenslet.segment.end.x, 50);
        }
    }
}

}  // namespace
}  // namespace sensor
