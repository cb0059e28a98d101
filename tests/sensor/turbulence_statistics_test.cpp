// The turbulence over many screens: Kolmogorov's structure function, and how far
// the default strength carries the true curve.
#include <gtest/gtest.h>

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

// At the default D / r0 the true curve stays between the picture's edge and the
// lenslet plane in nearly every screen.
TEST(TurbulenceFrames, DefaultStrengthIsReadable) {
    int readable = 0;
    constexpr int kScreens = 200;
    for (std::uint32_t seed = 0; seed < kScreens; ++seed) {
        FrameRequest request;
        request.settings.lenslets = 16;
        request.settings.noise = 0;
        request.wavefront.mode = WavefrontMode::Turbulence;
        request.seed = seed;
        const FrameNumbers frame = FrameMaker().make(request);
        bool inside = true;
        for (const Point& p : frame.trueCurve) {
            inside = inside && p.x >= 0 && p.x < 100;
        }
        readable += inside ? 1 : 0;
    }
    EXPECT_GE(readable, kScreens * 95 / 100);
}

}  // namespace
}  // namespace sensor
