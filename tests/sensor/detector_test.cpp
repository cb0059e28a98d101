// The detector's known answers: the normal distribution, the spot's image on the
// pixels, the centroid of a clean window, the spots that leave their windows, and
// the sinusoid the lenslets cannot see.
#include "sensor/detector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "sensor/detector_plot.h"
#include "sensor/elementary.h"
#include "sensor/frame_numbers.h"

namespace sensor {
namespace {

TEST(NormalDistribution, MatchesTheTabledValues) {
    struct Case {
        double z;
        double p;  // 0.5 erfc(-z / sqrt 2), to 16 digits
    };
    for (const Case c : {Case{0.0, 0.5}, Case{1.0, 0.8413447460685429},
                         Case{-2.0, 0.02275013194817922}, Case{3.5, 0.9997673709209645},
                         Case{-8.5, 9.479534822203355e-18}, Case{-9.5, 0.0}, Case{9.5, 1.0}}) {
        EXPECT_NEAR(normalDistribution(c.z), c.p, 1e-15 + 1e-13 * c.p) << "z=" << c.z;
    }
}

// A 3 px spot centred on a pixel puts erf(0.5 / (sigma sqrt 2)) = 0.305289 of its
// light there, with sigma = 3 / 2.3548; the window holds it all, symmetric about it.
TEST(SpotImage, CentredSpotByHand) {
    const LensletRows rows{0, 160, 80};
    const std::vector<double> image = spotImage(rows, 80.0, 1000.0, 3.0);
    ASSERT_EQ(image.size(), 160u);
    EXPECT_NEAR(image[80], 305.28903209049024, 1e-9);
    EXPECT_NEAR(std::accumulate(image.begin(), image.end(), 0.0), 1000.0, 1e-9);
    for (int k = 1; k < 20; ++k) {
        EXPECT_NEAR(image[80 - k], image[80 + k], 1e-12) << k;
    }
}

FrameRequest photonRequest(WavefrontMode mode, std::int32_t lenslets, std::int32_t photons,
                           std::int32_t readNoise) {
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.wavefront.mode = mode;
    request.seed = 11;
    request.detector = {NoiseSource::Photons, photons, readNoise, 3};
    return request;
}

// With a million photons and no read noise a flat wavefront's centroids sit within
// a few hundredths of a pixel of the reference (sigma / sqrt(F / N) = 0.0022 px),
// the picture's spots on their references, the chain straight.
TEST(Detector, BrightFlatFrameMeasuresNothing) {
    const FrameNumbers frame = FrameMaker().make(photonRequest(WavefrontMode::Flat, 8, 1000000, 0));
    ASSERT_TRUE(frame.detector);
    EXPECT_DOUBLE_EQ(*frame.photonsPerLenslet, 125000.0);
    for (const LensletNumbers& l : frame.lenslets) {
        ASSERT_TRUE(l.detection);
        EXPECT_NEAR(l.detection->centroid, 0.0, 0.02) << l.index;
        EXPECT_EQ(l.displacedSpotY, l.referenceSpotY);
        EXPECT_NEAR(static_cast<double>(l.detection->photons), 125000.0, 5 * std::sqrt(125000.0));
    }
}

// The detector's counts are fixed by the seed and the frame, as the picks are, and
// a closed loop runs on the centroids.
TEST(Detector, SeedAndFrameFixTheCounts) {
    FrameRequest request = photonRequest(WavefrontMode::Turbulence, 12, 500, 4);
    request.loop = {true, 50, 1};
    request.frame = 6;
    FrameMaker warm;
    warm.make([&] {
        FrameRequest earlier = request;
        earlier.frame = 2;
        return earlier;
    }());
    const FrameNumbers a = warm.make(request);
    const FrameNumbers b = FrameMaker().make(request);
    ASSERT_EQ(a.lenslets.size(), b.lenslets.size());
    for (std::size_t i = 0; i < a.lenslets.size(); ++i) {
        EXPECT_EQ(a.lenslets[i].detection->counts, b.lenslets[i].detection->counts) << i;
    }
    EXPECT_EQ(a.mirror->actuators, b.mirror->actuators);
    request.frame = 7;
    const FrameNumbers next = FrameMaker().make(request);
    EXPECT_NE(next.lenslets[0].detection->counts, a.lenslets[0].detection->counts);
}

// Tilt A = 10 moves every spot by 380 x 20 / 480 = 15.8 px. At N = 64 each window is
// 7 rows (+-3.5 px): every spot has left it, its light is lost and the centroid
// reads 0. At N = 32 (15 rows) tilt A = 4 moves the spot 6.33 px, inside the window
// but with its lower wing cut off: the centroid is pulled towards the centre.
TEST(Detector, SpotsThatLeaveTheirWindow) {
    FrameRequest request = photonRequest(WavefrontMode::Tilt, 64, 1000000, 0);
    FrameNumbers frame = FrameMaker().make(request);
    EXPECT_EQ(frame.outOfWindow, 64);
    for (const LensletNumbers& l : frame.lenslets) {
        EXPECT_NEAR(*l.trueDisplacement, 380.0 * 20 / 480, 1e-9);
        EXPECT_EQ(l.detection->centroid, 0.0);
    }
    request.detector.source = NoiseSource::Uniform;  // counted whatever the source
    EXPECT_EQ(FrameMaker().make(request).outOfWindow, 64);

    request = photonRequest(WavefrontMode::Tilt, 32, 1000000, 0);
    request.wavefront.amplitude = 4;
    frame = FrameMaker().make(request);
    EXPECT_EQ(frame.outOfWindow, 0);
    for (const LensletNumbers& l : frame.lenslets) {
        EXPECT_LT(l.detection->centroid, *l.trueDisplacement - 0.1) << l.index;
        EXPECT_GT(l.detection->centroid, 5.0) << l.index;
    }
}

// With read noise the sum of a window's counts can come near zero; the centroid
// still names a row of the window.
TEST(Detector, CentroidStaysOnItsWindow) {
    const FrameNumbers frame = FrameMaker().make(photonRequest(WavefrontMode::Flat, 3, 10, 20));
    for (const LensletNumbers& l : frame.lenslets) {
        EXPECT_GE(l.detection->centroid, l.rows.top - l.rows.centre - 0.5);
        EXPECT_LE(l.detection->centroid, l.rows.bottom - l.rows.centre - 0.5);
    }
}

// A sinusoid whose period is the lenslet pitch has the same value at every lenslet
// edge: every mean slope, hence every noise-free displacement, is exactly zero,
// while the wavefront itself waves by A.
TEST(Sinusoid, AtThePitchTheSensorSeesNothing) {
    for (const std::int32_t lenslets : {3, 8, 16, 30, 60}) {
        FrameRequest request;
        request.settings.lenslets = lenslets;
        request.settings.noise = 0;
        request.wavefront.mode = WavefrontMode::Sinusoid;
        request.wavefront.amplitude = 40;
        request.wavefront.period = 480 / lenslets;
        const FrameNumbers frame = FrameMaker().make(request);
        for (const LensletNumbers& l : frame.lenslets) {
            EXPECT_EQ(*l.slopeDisplacement, 0) << "N=" << lenslets << " lenslet " << l.index;
            EXPECT_EQ(*l.trueDisplacement, 0.0) << "N=" << lenslets << " lenslet " << l.index;
            EXPECT_EQ(l.displacement, 0);
        }
        EXPECT_GT(frame.figures->incomingRms, 20.0) << "A = 40 px is 80 rad, RMS 40 sqrt 2";
    }
}

// A sinusoid a little longer than the pitch comes back at the edges as a slow wave:
// its samples there are A sin(2 pi k s / T), the alias of period 1 / (1/s - 1/T).
TEST(Sinusoid, ALittleLongerAliasesToASlowWave) {
    const WavefrontProfile w = sinusoidProfile(30, 17, 480);
    const double alias = 1.0 / (1.0 / 16 - 1.0 / 17);  // 272 rows
    for (int k = 0; k <= 30; ++k) {
        EXPECT_NEAR(w.at(16 * k), -30 * std::sin(2 * M_PI * 16 * k / alias), 1e-9) << k;
    }
}

TEST(DetectorPlot, ReadingOfTheChosenLenslet) {
    const FrameNumbers frame = FrameMaker().make(photonRequest(WavefrontMode::Defocus, 5, 5000, 2));
    EXPECT_EQ(middleLenslet(5), 3);
    EXPECT_EQ(middleLenslet(64), 32);
    const auto reading = detectorReading(frame, 2);
    ASSERT_TRUE(reading);
    const LensletNumbers& l = frame.lenslets[1];
    EXPECT_EQ(reading->photons, l.detection->photons);
    EXPECT_DOUBLE_EQ(reading->expectedPhotons, 1000.0);
    EXPECT_DOUBLE_EQ(reading->error(), l.detection->centroid - *l.trueDisplacement);
    EXPECT_FALSE(detectorReading(frame, 6));
    FrameRequest uniform = photonRequest(WavefrontMode::Defocus, 5, 5000, 2);
    uniform.detector.source = NoiseSource::Uniform;
    EXPECT_FALSE(detectorReading(FrameMaker().make(uniform), 2));
}

}  // namespace
}  // namespace sensor
