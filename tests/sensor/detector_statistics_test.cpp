// The detector's known answers over many frames: the centroid's variance under
// photon noise and under read noise against their laws, the chain built from those
// centroids against the random-walk law, and the draws behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sample_estimate.h"
#include "sensor/detector.h"
#include "sensor/estimator.h"
#include "sensor/frame_numbers.h"
#include "sensor/optics.h"
#include "sensor/turbulence.h"

namespace sensor {
namespace {

FrameRequest flatPhotons(std::int32_t lenslets, std::int32_t photons, std::int32_t readNoise,
                         std::int32_t spotFactor, std::int32_t window) {
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.wavefront.mode = WavefrontMode::Flat;
    request.detector = {NoiseSource::Photons, photons, readNoise, spotFactor, window};
    return request;
}

// Squared errors of the measured phase difference, rad^2, of every lenslet of
// `frames` frames (seeds 7, 1007, ...): a flat wavefront, so the truth is 0.
std::vector<double> squaredPhaseErrors(FrameRequest request, int frames) {
    std::vector<double> squares;
    for (int k = 0; k < frames; ++k) {
        request.seed = static_cast<std::uint32_t>(7 + 1000 * k);
        for (const LensletNumbers& l : FrameMaker().make(request).lenslets) {
            const double error = l.detection->phaseDifference();
            squares.push_back(error * error);
        }
    }
    return squares;
}

// A Gaussian spot's centroid on whole pixels with Nph photons: (sigma^2 + 1/12) / Nph
// pixels^2, each photon counted at its pixel's centre adding the 1/12; pi rad a pixel.
double photonLaw(std::int32_t spotFactor, double photonsPerLenslet) {
    const double sigma = spotSigmaPixels(spotFactor, 0.0);
    return M_PI * M_PI * (sigma * sigma + 1.0 / 12) / photonsPerLenslet;
}

// sigma_e^2 M (M^2 - 1) / (12 Nph^2) pixels^2 for a window of M pixels centred on
// the spot, in rad^2.
double readLaw(double readNoise, double window, double photonsPerLenslet) {
    return M_PI * M_PI * readNoise * readNoise * window * (window * window - 1) /
           (12 * photonsPerLenslet * photonsPerLenslet);
}

// Photon noise alone, the spot well inside its window: at 500 photons a lenslet the
// phase noise per lenslet is pi^2 (0.752^2 + 1/12) / 500 = 0.0128 rad^2 whether the
// aperture is cut into 4 lenslets or 40 (a spot of lambda / s on pixels of
// lambda / (2 s) measures the phase difference equally well at every size), and
// four times the spot's width (on a window of 32 pixels, +-5.3 sigma, that holds it
// whole) makes it 14 times larger.
TEST(DetectorStatistics, PhaseNoisePerLensletDependsOnItsPhotonsOnly) {
    struct Case {
        std::int32_t lenslets, photons, spotFactor, window;
    };
    for (const Case c : {Case{4, 2000, 1, 16}, Case{10, 5000, 1, 16}, Case{20, 10000, 1, 16},
                         Case{40, 20000, 1, 16}, Case{10, 5000, 4, 32}}) {
        const Estimate measured = estimate(squaredPhaseErrors(
            flatPhotons(c.lenslets, c.photons, 0, c.spotFactor, c.window), 9000 / c.lenslets));
        const double law = photonLaw(c.spotFactor, static_cast<double>(c.photons) / c.lenslets);
        RecordProperty("ratio_N" + std::to_string(c.lenslets) + "_x" + std::to_string(c.spotFactor),
                       std::to_string(measured.mean / law));
        EXPECT_NEAR(measured.mean, law, 4 * measured.standardError)
            << "N=" << c.lenslets << " F=" << c.photons << " x" << c.spotFactor << " ratio "
            << measured.mean / law;
    }
}

// Read noise dominant (16 lenslets, 1250 photons each against summed read noise of
// 20 to 40 e-): the read-noise term plus the photon term, growing as the window's
// size cubed.
TEST(DetectorStatistics, ReadNoiseGrowsWithTheWindow) {
    struct Case {
        std::int32_t readNoise, window;
    };
    for (const Case c : {Case{5, 8}, Case{5, 16}, Case{10, 16}}) {
        const Estimate measured =
            estimate(squaredPhaseErrors(flatPhotons(16, 20000, c.readNoise, 1, c.window), 400));
        const double photons = 20000.0 / 16;
        const double law = readLaw(c.readNoise, c.window, photons) + photonLaw(1, photons);
        RecordProperty("ratio_e" + std::to_string(c.readNoise) + "_M" + std::to_string(c.window),
                       std::to_string(measured.mean / law));
        EXPECT_NEAR(measured.mean, law, 4 * measured.standardError)
            << "read noise " << c.readNoise << " M=" << c.window << " ratio "
            << measured.mean / law;
    }
}

// With a few tens of photons against the same read noise the window's sum is
// itself noisy and the centroid's tails heavy: the law no longer holds.
TEST(DetectorStatistics, FewPhotonsBreakTheReadNoiseLaw) {
    const Estimate measured = estimate(squaredPhaseErrors(flatPhotons(16, 1000, 5, 1, 16), 400));
    const double photons = 1000.0 / 16;
    const double law = readLaw(5, 16, photons) + photonLaw(1, photons);
    RecordProperty("ratio", std::to_string(measured.mean / law));
    EXPECT_GT(std::abs(measured.mean / law - 1), 0.3) << "ratio " << measured.mean / law;
}

// The chain integrates the measured phase differences: a random walk whose step, in
// radians, has the per-lenslet variance sigma_phi^2 = pi^2 (sigma^2 + 1/12) N / F.
// Over the N + 1 lenslet edges, piston removed, its mean square is sigma_phi^2
// N (N + 2) / (6 (N + 1)): at a fixed photon budget each lenslet gets fewer photons
// as N grows and the walk has more steps, so the error grows about as N^2.
TEST(DetectorStatistics, ChainErrorGrowsAsTheSquareOfTheLensletCount) {
    const std::int32_t photons = 100000;
    std::vector<Estimate> measured;
    std::vector<double> laws;
    for (const std::int32_t lenslets : {4, 16, 48}) {
        std::vector<double> meanSquares;
        FrameRequest request = flatPhotons(lenslets, photons, 0, 1, 16);
        for (int k = 0; k < 2000; ++k) {
            request.seed = static_cast<std::uint32_t>(3 + 977 * k);
            std::vector<double> vertices = chainVertices(FrameMaker().make(request));
            double mean = 0.0;
            for (double& v : vertices) {
                v /= kPixelsPerRadian;
                mean += v;
            }
            mean /= static_cast<double>(vertices.size());
            double squares = 0.0;
            for (const double v : vertices) {
                squares += (v - mean) * (v - mean);
            }
            meanSquares.push_back(squares / static_cast<double>(vertices.size()));
        }
        measured.push_back(estimate(meanSquares));
        const double n = lenslets;
        laws.push_back(photonLaw(1, photons / n) * n * (n + 2) / (6 * (n + 1)));
        const Estimate& m = measured.back();
        RecordProperty("mean_square_N" + std::to_string(lenslets), std::to_string(m.mean));
        RecordProperty("ratio_N" + std::to_string(lenslets), std::to_string(m.mean / laws.back()));
        EXPECT_NEAR(m.mean, laws.back(), 4 * m.standardError)
            << "N=" << lenslets << " ratio " << m.mean / laws.back();
    }
    // From 4 to 48 lenslets the law grows as N^2 (N + 2) / (N + 1), 122 times; the
    // measured growth against it, within 4 standard errors of the quotient.
    const double growth = measured[2].mean / measured[0].mean;
    const double growthError = growth * std::hypot(measured[2].standardError / measured[2].mean,
                                                   measured[0].standardError / measured[0].mean);
    RecordProperty("growth_4_to_48", std::to_string(growth));
    EXPECT_NEAR(growth, laws[2] / laws[0], 4 * growthError) << "law " << laws[2] / laws[0];
}

// The rebuilt wavefront's squared error, rad^2, over `screens` turbulence screens
// (D/r0 = 8, open loop, photons alone) for each lenslet count.
std::vector<Estimate> tradeoff(const std::vector<std::int32_t>& counts, std::int32_t photons,
                               int screens) {
    std::vector<Estimate> cells;
    for (const std::int32_t lenslets : counts) {
        FrameRequest request;
        request.settings.lenslets = lenslets;
        request.wavefront.mode = WavefrontMode::Turbulence;
        request.wavefront.dOverR0 = 8;
        request.detector = {NoiseSource::Photons, photons, 0, 1, 16};
        std::vector<double> squares;
        for (int k = 0; k < screens; ++k) {
            request.seed = static_cast<std::uint32_t>(1000 + 7919 * k);
            const double error = FrameMaker().make(request).figures->errorRms;
            squares.push_back(error * error);
        }
        cells.push_back(estimate(squares));
    }
    return cells;
}

std::size_t best(const std::vector<Estimate>& cells) {
    std::size_t at = 0;
    for (std::size_t i = 1; i < cells.size(); ++i) {
        at = cells[i].mean < cells[at].mean ? i : at;
    }
    return at;
}

// Few lenslets miss the turbulence between their edges; many share the photons too
// thinly. In faint light (F = 300) the best count is smaller than in bright light
// (10^6), and each optimum beats the other's by more than 4 standard errors.
TEST(DetectorStatistics, FewerLensletsAreBestInFaintLight) {
    const std::vector<std::int32_t> counts = {4, 8, 16, 32, 64};
    const std::vector<Estimate> faint = tradeoff(counts, 300, 40);
    const std::vector<Estimate> bright = tradeoff(counts, 1000000, 40);
    const std::size_t faintBest = best(faint);
    const std::size_t brightBest = best(bright);
    RecordProperty("best_faint", counts[faintBest]);
    RecordProperty("best_bright", counts[brightBest]);
    ASSERT_LT(counts[faintBest], counts[brightBest]);
    auto apart = [](const Estimate& worse, const Estimate& better) {
        return (worse.mean - better.mean) / std::sqrt(worse.standardError * worse.standardError +
                                                      better.standardError * better.standardError);
    };
    const double faintApart = apart(faint[brightBest], faint[faintBest]);
    const double brightApart = apart(bright[faintBest], bright[brightBest]);
    RecordProperty("faint_apart", std::to_string(faintApart));
    RecordProperty("bright_apart", std::to_string(brightApart));
    EXPECT_GT(faintApart, 4.0);
    EXPECT_GT(brightApart, 4.0);
}

TEST(DetectorDraws, PoissonMeanAndVarianceOnBothSidesOfTheSwitch) {
    for (const double mean : {0.3, 4.0, 11.5, 12.0, 80.0, 5000.0}) {
        DetectorDraws draws(99, 0);
        std::vector<double> values;
        std::vector<double> deviations;
        for (int i = 0; i < 40000; ++i) {
            const double k = static_cast<double>(draws.poisson(mean));
            values.push_back(k);
            deviations.push_back((k - mean) * (k - mean));
        }
        const Estimate m = estimate(values);
        const Estimate v = estimate(deviations);
        EXPECT_NEAR(m.mean, mean, 4 * m.standardError) << "mean " << mean;
        // The continuity correction's rounding adds 1/12 to the normal side.
        const double variance = mean + (mean >= DetectorDraws::kExactBelow ? 1.0 / 12 : 0.0);
        EXPECT_NEAR(v.mean, variance, 4 * v.standardError) << "mean " << mean;
    }
}

}  // namespace
}  // namespace sensor
