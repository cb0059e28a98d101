// Push-pull against push-only: the same push, the same noise, a quarter of the
// variance in the measured matrix (both differences of two noisy frames, but
// push-pull's spans 2a instead of a).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sample_estimate.h"
#include "sensor/calibration.h"
#include "sensor/frame_numbers.h"
#include "sensor/measurement.h"

namespace sensor {
namespace {

// 8 lenslets (s = 60), a push moving the spots 10 px, uniform picks of P = 21 (variance
// (21^2 - 1) / 12 px^2) over 600 seeds. Push-only takes each push's frame against one
// reference frame, flat mirror, with its own noise: (d(+a) - d(0)) / a. The errors
// are against the registered mirror's exact matrix, (f / s) times the first
// difference; each seed's mean square error over the 72 entries is one sample.
TEST(CalibrationStatistics, PushPullHasAQuarterOfPushOnlysVariance) {
    constexpr std::int32_t kLenslets = 8;
    constexpr int kSeeds = 600;
    const double scale = 380.0 / 60.0;
    std::vector<double> pushPull;
    std::vector<double> pushOnly;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        FrameRequest request;
        request.settings.lenslets = kLenslets;
        request.settings.noise = 21;
        request.seed = seed * 7919u;
        request.calibration.push = 17;  // 10 px of a 60-row window
        const Calibration c = calibrate(request);
        EXPECT_EQ(c.pushMove, 10);
        FrameRequest reference = request;
        reference.wavefront.mode = WavefrontMode::Flat;
        const std::vector<double> flat =
            measuredDisplacements(FrameMaker().make(reference).lenslets);
        double ppSum = 0.0;
        double poSum = 0.0;
        for (std::int32_t i = 0; i < kLenslets; ++i) {
            for (std::int32_t k = 0; k <= kLenslets; ++k) {
                const double truth = k == i ? scale : k == i + 1 ? -scale : 0.0;
                const double pp = c.interaction(i, k) - truth;
                const double po = (c.steps[static_cast<std::size_t>(2 * k)]
                                       .displacements[static_cast<std::size_t>(i)] -
                                   flat[static_cast<std::size_t>(i)]) /
                                      c.push -
                                  truth;
                ppSum += pp * pp;
                poSum += po * po;
            }
        }
        pushPull.push_back(ppSum / (kLenslets * (kLenslets + 1)));
        pushOnly.push_back(poSum / (kLenslets * (kLenslets + 1)));
    }
    const Estimate pp = estimate(pushPull);
    const Estimate po = estimate(pushOnly);
    // Each against its law: sigma^2 / (2 a^2) and 2 sigma^2 / a^2.
    const double sigma2 = (21.0 * 21.0 - 1.0) / 12.0;
    const double a = 10.0 / scale;
    EXPECT_NEAR(pp.mean, sigma2 / (2 * a * a), 4 * pp.standardError);
    EXPECT_NEAR(po.mean, 2 * sigma2 / (a * a), 4 * po.standardError);
    const double ratio = pp.mean / po.mean;
    const double ratioError = ratio * std::sqrt(std::pow(pp.standardError / pp.mean, 2) +
                                                std::pow(po.standardError / po.mean, 2));
    EXPECT_NEAR(ratio, 0.25, 4 * ratioError) << "push-pull / push-only";
    std::printf("push-pull / push-only variance: %.4f +- %.4f\n", ratio, ratioError);
}

}  // namespace
}  // namespace sensor
