// The turbulence screen's statistics, its frozen flow and its reproducibility.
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

// D(r) = <(phase(y + r) - phase(y))^2> over many screens and positions along the
// cut, against Kolmogorov's 6.88 (r / r0)^(5/3) with r0 = H (D / r0 = 1).
TEST(TurbulenceScreen, StructureFunctionFollowsTheFiveThirdsLaw) {
    const std::vector<int> lags = {8, 15, 30, 60, 120};  // H/64 .. H/4
    std::vector<double> sums(lags.size(), 0.0);
    int screens = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        TurbulenceScreen screen(seed, 480);
        for (const std::int64_t position : {0, 700, 1500}) {
            screen.moveTo(position);
            const std::vector<double> phase = screen.phase();
            for (std::size_t i = 0; i < lags.size(); ++i) {
                double sum = 0.0;
                for (int y = 0; y + lags[i] <= 480; ++y) {
                    const double step = phase[y + lags[i]] - phase[y];
                    sum += step * step;
                }
                sums[i] += sum / (481 - lags[i]);
            }
            ++screens;
        }
    }
    std::vector<double> measured;
    for (std::size_t i = 0; i < lags.size(); ++i) {
        measured.push_back(sums[i] / screens);
        const double theory = 6.88 * std::pow(lags[i] / 480.0, 5.0 / 3.0);
        EXPECT_NEAR(measured[i] / theory, 1.0, 0.10) << "r = " << lags[i];
    }
    const double exponent = std::log(measured.back() / measured.front()) /
                            std::log(static_cast<double>(lags.back()) / lags.front());
    EXPECT_NEAR(exponent, 5.0 / 3.0, 0.05);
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

// At the default D / r0 the true curve stays between the picture's edge and the
// lenslet plane in nearly every screen.
// At the default strength and the mode's own exaggeration the true curve stays
// between the picture's edge and the lenses in nearly every screen, and bends
// plainly away from a straight line: its widest gap from the chord joining its
// ends averages over 10 px (at factor 1 it is about 5 px, which a newcomer misses).
TEST(TurbulenceFrames, DefaultStrengthIsReadableAndVisible) {
    int readable = 0;
    double widestGap = 0.0;
    constexpr int kScreens = 200;
    for (std::uint32_t seed = 0; seed < kScreens; ++seed) {
        FrameRequest request = turbulenceFrame(0);
        request.seed = seed;
        request.settings.noise = 0;
        const FrameNumbers frame = FrameMaker().make(request);
        bool inside = true;
        const std::vector<Point>& curve = frame.trueCurve;
        const double top = curve.front().x;
        const double bottom = curve.back().x;
        double gap = 0.0;
        for (std::size_t y = 0; y < curve.size(); ++y) {
            inside = inside && curve[y].x >= 0 && curve[y].x < 100;
            const double chord = top + (bottom - top) * y / (curve.size() - 1.0);
            gap = std::max(gap, std::abs(curve[y].x - chord));
        }
        readable += inside ? 1 : 0;
        widestGap += gap / kScreens;
    }
    EXPECT_GE(readable, kScreens * 95 / 100);
    EXPECT_GT(widestGap, 10.0);
}

}  // namespace
}  // namespace sensor
