// The turbulence screen's frozen flow, its reproducibility and its scaling with
// strength; its statistics over many screens are in turbulence_statistics_test.
#include "sensor/turbulence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

TEST(CubeRoot, ExactCubesAndAWideRange) {
    for (const double root : {1.0, 2.0, 3.0, 10.0, 0.5, 123.0, 1e-3}) {
        EXPECT_DOUBLE_EQ(cubeRoot(root * root * root), root);
    }
    for (double x = 1e-6; x < 1e9; x *= 3.7) {
        const double y = cubeRoot(x);
        EXPECT_NEAR(y * y * y / x, 1.0, 1e-14) << x;
    }
    EXPECT_EQ(cubeRoot(0.0), 0.0);
}

// Frozen flow: moving the window by w rows shows the same cut, w rows further on.
TEST(TurbulenceScreen, SlidingShowsTheSameCutFurtherOn) {
    for (const int wind : {1, 4, 40}) {
        TurbulenceScreen screen(77u, 480);
        screen.moveTo(300);
        const std::vector<double> before = screen.phase();
        screen.moveTo(300 + wind);
        const std::vector<double> after = screen.phase();
        for (int y = 0; y + wind <= 480; ++y) {
            ASSERT_NEAR(after[y], before[y + wind] - before[wind], 1e-9) << "wind " << wind;
        }
    }
}

TEST(TurbulenceScreen, SeedAndPositionReproduceTheScreen) {
    TurbulenceScreen walked(123u, 480);
    for (int position = 0; position <= 400; position += 4) {
        walked.moveTo(position);
    }
    TurbulenceScreen jumped(123u, 480);
    jumped.moveTo(400);
    EXPECT_EQ(walked.phase(), jumped.phase());
    walked.moveTo(12);  // backwards starts the cut again
    jumped.moveTo(0);
    jumped.moveTo(12);
    EXPECT_EQ(walked.phase(), jumped.phase());
    EXPECT_NE(TurbulenceScreen(124u, 480).phase(), TurbulenceScreen(123u, 480).phase());
}

FrameRequest turbulenceFrame(std::int64_t frame) {
    FrameRequest request;
    request.settings.lenslets = 16;
    request.settings.noise = 20;
    request.wavefront.mode = WavefrontMode::Turbulence;
    request.seed = 31337u;
    request.frame = frame;
    return request;
}

// An animation's maker slides one screen; a fresh maker for the same frame number
// must draw exactly the same frame.
TEST(TurbulenceFrames, AnimationMatchesFramesMadeAlone) {
    FrameMaker animation;
    for (std::int64_t k = 0; k < 6; ++k) {
        const FrameNumbers animated = animation.make(turbulenceFrame(k));
        const FrameNumbers alone = FrameMaker().make(turbulenceFrame(k));
        EXPECT_EQ(animated.trueCurve, alone.trueCurve) << "frame " << k;
        ASSERT_EQ(animated.lenslets.size(), alone.lenslets.size());
        for (std::size_t i = 0; i < alone.lenslets.size(); ++i) {
            EXPECT_EQ(animated.lenslets[i].displacement, alone.lenslets[i].displacement);
        }
    }
}

// Stronger turbulence is the same screen scaled by (D / r0)^(5/6).
TEST(TurbulenceFrames, StrengthScalesTheSameScreen) {
    TurbulenceScreen screen(9u, 480);
    const WavefrontProfile weak = screen.profile(1);
    const WavefrontProfile strong = screen.profile(27);  // 27^(5/6) = 3^(5/2)
    const double factor = std::pow(3.0, 2.5);
    for (std::size_t y = 0; y < weak.numerator.size(); y += 40) {
        EXPECT_NEAR(strong.at(y), factor * weak.at(y), 1e-5) << y;
    }
}

}  // namespace
}  // namespace sensor
