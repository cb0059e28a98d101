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

namespace sensor {
namespace {

FrameRequest flatPhotons(std::int32_t lenslets, std::int32_t photons, std::int32_t readNoise,
                         std::int32_t width) {
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.wavefront.mode = WavefrontMode::Flat;
    request.detector = {NoiseSource::Photons, photons, readNoise, width};
    return request;
}

// Squared centroid errors of every lenslet of `frames` frames (seeds 0, 1, ...):
// a flat wavefront, so the truth is the reference row.
std::vector<double> squaredErrors(FrameRequest request, int frames) {
    std::vector<double> squares;
    for (int k = 0; k < frames; ++k) {
        request.seed = static_cast<std::uint32_t>(7 + 1000 * k);
        for (const LensletNumbers& l : FrameMaker().make(request).lenslets) {
            const double error = l.detection->centroid - *l.trueDisplacement;
            squares.push_back(error * error);
        }
    }
    return squares;
}

double photonLaw(double width, double photonsPerLenslet) {
    const double sigma = width / kFwhmPerSigma;
    return (sigma * sigma + 1.0 / 12) / photonsPerLenslet;
}

// sigma_e^2 M (M^2 - 1) / (12 Nph^2), for a window of M rows centred on the spot.
double readLaw(double readNoise, double rows, double photonsPerLenslet) {
    return readNoise * readNoise * rows * (rows * rows - 1) /
           (12 * photonsPerLenslet * photonsPerLenslet);
}

// Photon noise alone, the spot well inside a wide window: (sigma^2 + 1/12) / Nph.
TEST(DetectorStatistics, PhotonNoiseCentroidVariance) {
    struct Case {
        std::int32_t lenslets;
        std::int32_t photons;
        std::int32_t width;
    };
    for (const Case c : {Case{3, 1000, 3}, Case{3, 20000, 5}, Case{9, 2000, 8}}) {
        const Estimate measured = estimate(
            squaredErrors(flatPhotons(c.lenslets, c.photons, 0, c.width), 9000 / c.lenslets));
        const double law = photonLaw(c.width, static_cast<double>(c.photons) / c.lenslets);
        RecordProperty("ratio_N" + std::to_string(c.lenslets) + "_F" + std::to_string(c.photons),
                       std::to_string(measured.mean / law));
        EXPECT_NEAR(measured.mean, law, 4 * measured.standardError)
            << "N=" << c.lenslets << " F=" << c.photons << " w=" << c.width << " ratio "
            << measured.mean / law;
    }
}

// Read noise dominant, a window of 15 rows centred on the spot (N = 31) and many
// more photons than summed read noise (645 against 5 sqrt 15 = 19): the read-noise
// term plus the photon term.
TEST(DetectorStatistics, ReadNoiseCentroidVariance) {
    const std::int32_t lenslets = 31;
    for (const std::int32_t readNoise : {5, 10}) {
        const Estimate measured =
            estimate(squaredErrors(flatPhotons(lenslets, 20000, readNoise, 3), 400));
        const double photons = 20000.0 / lenslets;
        const double law = readLaw(readNoise, 15, photons) + photonLaw(3, photons);
        EXPECT_GT(readLaw(readNoise, 15, photons), 5 * photonLaw(3, photons));
        RecordProperty("ratio_e" + std::to_string(readNoise), std::to_string(measured.mean / law));
        EXPECT_NEAR(measured.mean, law, 4 * measured.standardError)
            << "read noise " << readNoise << " ratio " << measured.mean / law;
    }
}

// With a few tens of photons against the same read noise the window's sum is
// itself noisy and the centroid's tails heavy: the law no longer holds.
TEST(DetectorStatistics, FewPhotonsBreakTheReadNoiseLaw) {
    const Estimate measured = estimate(squaredErrors(flatPhotons(31, 1000, 5, 3), 400));
    const double photons = 1000.0 / 31;
    const double law = readLaw(5, 15, photons) + photonLaw(3, photons);
    RecordProperty("ratio", std::to_string(measured.mean / law));
    EXPECT_GT(std::abs(measured.mean / law - 1), 0.3) << "ratio " << measured.mean / law;
}

// The chain integrates the centroids: a random walk whose step has variance
// (s / f)^2 (sigma^2 + 1/12) N / F. Over the N + 1 lenslet edges, piston removed,
// its mean square is sigma_step^2 N (N + 2) / (6 (N + 1)). The step shrinks as 1/N
// while the noise per spot grows as N, so at a fixed photon budget this is the
// same for every N.
TEST(DetectorStatistics, ChainIsTheRandomWalkOfTheCentroids) {
    const std::int32_t photons = 100000;
    for (const std::int32_t lenslets : {4, 16, 48}) {
        std::vector<double> meanSquares;
        FrameRequest request = flatPhotons(lenslets, photons, 0, 3);
        for (int k = 0; k < 2000; ++k) {
            request.seed = static_cast<std::uint32_t>(3 + 977 * k);
            const std::vector<double> vertices = chainVertices(FrameMaker().make(request));
            double mean = 0.0;
            for (const double v : vertices) {
                mean += v;
            }
            mean /= static_cast<double>(vertices.size());
            double squares = 0.0;
            for (const double v : vertices) {
                squares += (v - mean) * (v - mean);
            }
            meanSquares.push_back(squares / static_cast<double>(vertices.size()));
        }
        const Estimate measured = estimate(meanSquares);
        RecordProperty("mean_square_N" + std::to_string(lenslets), std::to_string(measured.mean));
        const double pitch = 480 / lenslets;
        const double n = lenslets;
        const double step = pitch / 380.0;
        const double law = step * step * photonLaw(3, photons / n) * n * (n + 2) / (6 * (n + 1));
        RecordProperty("ratio_N" + std::to_string(lenslets), std::to_string(measured.mean / law));
        EXPECT_NEAR(measured.mean, law, 4 * measured.standardError)
            << "N=" << lenslets << " ratio " << measured.mean / law;
    }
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
        const double variance = mean + (mean >= DetectorDraws::kKnuthBelow ? 1.0 / 12 : 0.0);
        EXPECT_NEAR(v.mean, variance, 4 * v.standardError) << "mean " << mean;
    }
}

}  // namespace
}  // namespace sensor
