// The calibration's noise: push-pull against push-only (the same push, the same
// noise, a quarter of the variance in the measured matrix: both differences of two
// noisy frames, but push-pull's spans 2a instead of a), and the noise the measured
// reconstructor passes to the mirror as modes are dropped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sample_estimate.h"
#include "sensor/calibration.h"
#include "sensor/detector.h"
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
    RecordProperty("ratio", std::to_string(ratio));
    RecordProperty("ratio_standard_error", std::to_string(ratioError));
    EXPECT_NEAR(ratio, 0.25, 4 * ratioError) << "push-pull / push-only";
}

// The noise the loop passes to the mirror, with the reconstructor measured and K of
// its 16 singular modes kept: on a flat wavefront the seen modes' error obeys
// e' = (1 - g) e + g R n, so its steady mean square over the N + 1 actuators is
// g / (2 - g) sigma_d^2 trace_K / (N + 1), trace_K = sum 1 / sigma_j^2 over the kept
// modes and sigma_d^2 the centroid's variance in picture px^2; the dropped modes get
// none. The detector (10^5 photons, 6,250 a lenslet) measures fractional centroids,
// so nothing rounds the loop's numbers; the calibration shares the frames' noise
// (0.06 px per px in each entry, 2.6 % of a registered mirror's smallest singular
// value), which the law takes in through each seed's own trace. One sample per
// seed: its mean square over frames 50 to 549 over its law; 20 seeds, each case
// against 1 within 4 standard errors of their mean, and the mirror's noise falling
// with every mode dropped.
TEST(CalibrationStatistics, DroppedModesLowerTheNoiseOnTheMirrorAsTheirTrace) {
    constexpr std::int32_t kLenslets = 16;
    constexpr std::int32_t kPhotons = 100000;
    constexpr double kGain = 0.5;
    const double perPixel = picturePixelsPerDetectorPixel(30, 380);
    const double sigma = spotSigmaPixels(1, 0.0);
    const double centroidVariance =
        perPixel * perPixel * (sigma * sigma + 1.0 / 12) / (kPhotons / kLenslets);
    for (const std::int32_t misregistration : {0, 50}) {
        double previous = 0.0;
        for (const std::int32_t modes : {16, 12, 4}) {
            std::vector<double> ratios;
            double meanSquare = 0.0;
            for (std::uint32_t seed = 0; seed < 20; ++seed) {
                FrameRequest request;
                request.settings.lenslets = kLenslets;
                request.seed = 500 + 7919 * seed;
                request.wavefront.mode = WavefrontMode::Flat;
                request.detector = {NoiseSource::Photons, kPhotons, 0, 1, 16};
                request.loop = {true, 50, 1};
                request.calibration = {misregistration, 100, Reconstructor::Measured, modes};
                FrameMaker maker;
                const double law = kGain / (2 - kGain) * centroidVariance *
                                   maker.calibration(request).noiseTrace(modes) / (kLenslets + 1);
                double squares = 0.0;
                for (std::int64_t k = 0; k < 550; ++k) {
                    request.frame = k;
                    const FrameNumbers frame = maker.make(request);
                    if (k < 50) {
                        continue;  // the loop settling from a flat mirror
                    }
                    for (const double a : frame.mirror->actuators) {
                        squares += a * a;
                    }
                }
                const double mean = squares / (500.0 * (kLenslets + 1));
                ratios.push_back(mean / law);
                meanSquare += mean / 20;
            }
            const Estimate ratio = estimate(ratios);
            const std::string name =
                "m" + std::to_string(misregistration) + "_K" + std::to_string(modes);
            RecordProperty("mean_square_" + name, std::to_string(meanSquare));
            RecordProperty("ratio_" + name, std::to_string(ratio.mean));
            EXPECT_NEAR(ratio.mean, 1.0, 4 * ratio.standardError)
                << "m=" << misregistration << " K=" << modes;
            if (previous > 0.0) {
                EXPECT_LT(meanSquare, previous) << "m=" << misregistration << " K=" << modes;
            }
            previous = meanSquare;
        }
    }
}

}  // namespace
}  // namespace sensor
