// The closed loop's known answers over many screens and noise draws.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sample_estimate.h"
#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

// On a still screen without noise the loop converges until every lenslet sees the
// same residual at both edges: the mirror is the piecewise-linear interpolant of
// W between edges s apart, and what is left is its fitting error,
// 0.26 (s / r0)^(5/3) rad^2 with r0 = H / (D / r0). Large D / r0, so that the
// whole-pixel dead zone of d (+-0.5 px) is small beside it.
TEST(LoopStatistics, ConvergedResidualIsTheFittingError) {
    for (const std::int32_t lenslets : {4, 8, 16}) {
        std::vector<double> variances;
        for (std::uint32_t screen = 0; screen < 200; ++screen) {
            FrameRequest request;
            request.settings.lenslets = lenslets;
            request.settings.noise = 0;
            request.wavefront.mode = WavefrontMode::Turbulence;
            request.wavefront.dOverR0 = 30;
            request.wavefront.wind = 0;
            request.seed = 1000 + 7 * screen;
            request.loop = {true, 80, 1};
            request.frame = 40;
            const double rms = *FrameMaker().make(request).figures->residualRms;
            variances.push_back(rms * rms);
        }
        const Estimate measured = estimate(variances);
        const double pitch = 480 / lenslets;
        const double r0 = 480.0 / 30;
        const double theory = 0.26 * std::pow(pitch / r0, 5.0 / 3.0);
        EXPECT_NEAR(measured.mean, theory, 4 * measured.standardError)
            << "N=" << lenslets << " ratio " << measured.mean / theory;
    }
}

// With noise alone and L = 1 the mirror's error is (1 - g) a + g n, so its
// steady-state variance is g / (2 - g) times that of the open-loop reconstruction
// of the same noise: over the N + 1 actuators with the mean removed,
// sigma_step^2 N (N + 2) / (6 (N + 1)), sigma_step = s sigma_d / f.
TEST(LoopStatistics, NoiseThroughTheLoopIsGOverTwoMinusG) {
    constexpr std::int32_t kLenslets = 16;
    constexpr std::int32_t kNoise = 149;  // odd: the picks have no mean
    for (const std::int32_t gain : {50, 100, 150}) {
        std::vector<double> perRun;
        for (std::uint32_t run = 0; run < 40; ++run) {
            FrameRequest request;
            request.settings.lenslets = kLenslets;
            request.settings.noise = kNoise;
            request.wavefront.mode = WavefrontMode::Flat;
            request.seed = 5000 + run * 100003u;  // runs far apart: no pick is shared
            request.loop = {true, gain, 1};
            FrameMaker maker;
            double squares = 0.0;
            int count = 0;
            for (std::int64_t k = 0; k <= 500; ++k) {
                request.frame = k;
                const FrameNumbers frame = maker.make(request);
                if (k < 50) {
                    continue;  // the loop settling from a flat mirror
                }
                for (const double a : frame.mirror->actuators) {
                    squares += a * a;
                    ++count;
                }
            }
            perRun.push_back(squares / count);
        }
        const Estimate measured = estimate(perRun);
        const double step = (480 / kLenslets) / 380.0;
        const double stepVariance = step * step * (kNoise * kNoise - 1.0) / 12.0;
        const double openLoop =
            stepVariance * kLenslets * (kLenslets + 2) / (6.0 * (kLenslets + 1));
        const double g = gain / 100.0;
        const double theory = g / (2 - g) * openLoop;
        EXPECT_NEAR(measured.mean, theory, 4 * measured.standardError)
            << "g=" << gain << " ratio " << measured.mean / theory;
    }
}

}  // namespace
}  // namespace sensor
