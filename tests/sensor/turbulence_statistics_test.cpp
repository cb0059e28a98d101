// The turbulence over many screens: Kolmogorov's structure function, and how far
// the default strength carries the true curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "sensor/frame_numbers.h"
#include "sensor/turbulence.h"

namespace sensor {
namespace {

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

// At the default strength and the mode's own exaggeration the true curve stays
// between the picture's edge and the lenses in nearly every screen, and bends
// plainly away from a straight line: its widest gap from the chord joining its
// ends averages over 10 px (at factor 1 it is about 5 px, which a newcomer misses).
TEST(TurbulenceFrames, DefaultStrengthIsReadableAndVisible) {
    int readable = 0;
    double widestGap = 0.0;
    constexpr int kScreens = 200;
    for (std::uint32_t seed = 0; seed < kScreens; ++seed) {
        FrameRequest request;
        request.settings.lenslets = 16;
        request.wavefront.mode = WavefrontMode::Turbulence;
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
