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

// The optics' scale: a perfect lenslet's spot is 2 x 0.376 = 0.752 pixels of
// lambda / (2 s), whatever the pitch; the seeing widens it to 2 x 0.416 s / r0 where
// that is wider; one pixel is pi rad of phase difference, 19.9 picture px at s = 30.
TEST(DetectorScale, SpotAndPixelsInTheOpticsUnits) {
    EXPECT_DOUBLE_EQ(spotSigmaPixels(1, 0.0), 0.752);
    EXPECT_DOUBLE_EQ(spotSigmaPixels(3, 0.5), 3 * 0.752);
    EXPECT_DOUBLE_EQ(spotSigmaPixels(1, 2.0), 4 * 0.416);
    EXPECT_DOUBLE_EQ(kRadiansPerPixel, M_PI);
    EXPECT_NEAR(picturePixelsPerDetectorPixel(30, 380), 380 * M_PI * 0.5 / 30, 1e-12);
    EXPECT_NEAR(picturePixelsPerDetectorPixel(30, 380), 19.90, 0.005);

    // In a frame: turbulence D/r0 = 8 on 4 lenslets is s = 120 rows = 2 r0.
    FrameRequest request;
    request.settings.lenslets = 4;
    request.wavefront.mode = WavefrontMode::Turbulence;
    request.detector.source = NoiseSource::Photons;
    EXPECT_DOUBLE_EQ(FrameMaker().make(request).lenslets[0].detection->sigma, 4 * 0.416);
    request.wavefront.mode = WavefrontMode::Flat;
    EXPECT_DOUBLE_EQ(FrameMaker().make(request).lenslets[0].detection->sigma, 0.752);
}

double normalCdf(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

// A spot of sigma 0.752 px centred on pixel 8 of 16 (0.5 px from the reference at
// the window's centre) puts erf(0.5 / (sigma sqrt 2)) of its light there; centred on
// the reference, pixels 7 and 8 share it equally; the window holds it all.
TEST(SpotImage, SpotsByHand) {
    const double sigma = 0.752;
    const std::vector<double> onPixel = spotImage(16, 0.5, sigma, 1000.0);
    ASSERT_EQ(onPixel.size(), 16u);
    EXPECT_NEAR(onPixel[8], 1000 * std::erf(0.5 / (sigma * std::sqrt(2.0))), 1e-9);
    EXPECT_NEAR(std::accumulate(onPixel.begin(), onPixel.end(), 0.0), 1000.0, 1e-6);
    for (int k = 1; k < 7; ++k) {
        EXPECT_NEAR(onPixel[8 - k], onPixel[8 + k], 1e-12) << k;
    }
    const std::vector<double> onReference = spotImage(16, 0.0, sigma, 1000.0);
    EXPECT_NEAR(onReference[7], 1000 * (normalCdf(1 / sigma) - 0.5), 1e-9);
    EXPECT_DOUBLE_EQ(onReference[7], onReference[8]);
    // Every pixel at any place and width: the share of the normal distribution it spans.
    for (const double width : {0.752, 1.9, 3.008}) {
        for (double x = -7.9; x < 8.0; x += 0.37) {
            const std::vector<double> image = spotImage(16, x, width, 1000.0);
            for (int j = 0; j < 16; ++j) {
                const double low = (j - 8 - x) / width;
                const double high = (j + 1 - 8 - x) / width;
                // Past 6 sigma the light (under 1e-9 of it) is not drawn.
                const double cut = std::abs(low) > 6 || std::abs(high) > 6 ? 1e-6 : 1e-11;
                EXPECT_NEAR(image[j], 1000 * (normalCdf(high) - normalCdf(low)), cut)
                    << "x=" << x << " pixel " << j;
            }
        }
    }
    // Past the window's edge at +8 pixels the light is lost.
    const std::vector<double> edge = spotImage(16, 8.0, sigma, 1000.0);
    EXPECT_NEAR(std::accumulate(edge.begin(), edge.end(), 0.0), 500.0, 1e-6);
}

FrameRequest photonRequest(WavefrontMode mode, std::int32_t lenslets, std::int32_t photons,
                           std::int32_t readNoise) {
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.wavefront.mode = mode;
    request.seed = 11;
    request.detector = {NoiseSource::Photons, photons, readNoise, 1, 16};
    return request;
}

// With a million photons and no read noise a flat wavefront's centroids sit within
// a few hundredths of a pixel of the reference (sqrt(0.649 / (F / N)) = 0.0023 px),
// the picture's spots on their references, the chain straight.
TEST(Detector, BrightFlatFrameMeasuresNothing) {
    const FrameNumbers frame = FrameMaker().make(photonRequest(WavefrontMode::Flat, 8, 1000000, 0));
    ASSERT_TRUE(frame.detector);
    EXPECT_DOUBLE_EQ(*frame.photonsPerLenslet, 125000.0);
    for (const LensletNumbers& l : frame.lenslets) {
        ASSERT_TRUE(l.detection);
        EXPECT_NEAR(l.detection->centroid, 0.0, 0.02) << l.index;
        EXPECT_DOUBLE_EQ(l.detection->displacement,
                         l.detection->centroid * picturePixelsPerDetectorPixel(60, 380));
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

// A tilt of A px is a phase difference of 4 A s / 480 rad across each lenslet, so
// 4 A s / (480 pi) pixels. On 3 lenslets (s = 160) A = 20 is 8.49 pixels, past the
// edge of a 16-pixel window (8): every spot is counted out (in both sources) and the
// light left on the window pulls its centroid inside. A = 17 (7.22 pixels) stays in
// with a wing cut off: the centroid falls short of the truth. A 32-pixel window
// holds both.
TEST(Detector, SpotsThatLeaveTheirWindow) {
    FrameRequest request = photonRequest(WavefrontMode::Tilt, 3, 1000000, 0);
    request.wavefront.amplitude = 20;
    FrameNumbers frame = FrameMaker().make(request);
    EXPECT_EQ(frame.outOfWindow, 3);
    for (const LensletNumbers& l : frame.lenslets) {
        EXPECT_NEAR(l.detection->position, 4.0 * 20 * 160 / (480 * M_PI), 1e-9);
        EXPECT_LT(l.detection->centroid, 7.6) << l.index;
    }
    request.detector.source = NoiseSource::Uniform;  // counted whatever the source
    EXPECT_EQ(FrameMaker().make(request).outOfWindow, 3);
    request.detector.source = NoiseSource::Photons;
    request.detector.window = 32;
    frame = FrameMaker().make(request);
    EXPECT_EQ(frame.outOfWindow, 0);
    for (const LensletNumbers& l : frame.lenslets) {
        EXPECT_NEAR(l.detection->centroid, l.detection->position, 0.02) << l.index;
    }

    request = photonRequest(WavefrontMode::Tilt, 3, 1000000, 0);
    request.wavefront.amplitude = 17;
    frame = FrameMaker().make(request);
    EXPECT_EQ(frame.outOfWindow, 0);
    for (const LensletNumbers& l : frame.lenslets) {
        EXPECT_LT(l.detection->centroid, l.detection->position - 0.1) << l.index;
        EXPECT_GT(l.detection->centroid, 6.0) << l.index;
    }
}

// With read noise the sum of a window's counts can come near zero; the centroid
// still names a place on its window.
TEST(Detector, CentroidStaysOnItsWindow) {
    for (const std::int32_t window : {4, 9, 32}) {
        FrameRequest request = photonRequest(WavefrontMode::Flat, 3, 10, 20);
        request.detector.window = window;
        for (const LensletNumbers& l : FrameMaker().make(request).lenslets) {
            EXPECT_EQ(l.detection->counts.size(), static_cast<std::size_t>(window));
            EXPECT_LE(std::abs(l.detection->centroid), 0.5 * window);
        }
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
    EXPECT_EQ(reading->window, 16);
    EXPECT_DOUBLE_EQ(reading->trueDisplacement,
                     *l.trueDisplacement / picturePixelsPerDetectorPixel(96, 380));
    EXPECT_DOUBLE_EQ(reading->error(), l.detection->centroid - l.detection->position);
    EXPECT_DOUBLE_EQ(reading->phaseError(), M_PI * reading->error());
    EXPECT_FALSE(detectorReading(frame, 6));
    FrameRequest uniform = photonRequest(WavefrontMode::Defocus, 5, 5000, 2);
    uniform.detector.source = NoiseSource::Uniform;
    EXPECT_FALSE(detectorReading(FrameMaker().make(uniform), 2));
}

}  // namespace
}  // namespace sensor

namespace sensor {
namespace {

// Too few photons on too few lenslets: the rebuilt chain is further from the truth
// than the turbulence is from flat, worse than no correction; a converged loop's
// residual is not, and with the loop open only the chain counts.
TEST(WorseThanNone, SaysWhatDoesWorseThanNoCorrection) {
    FrameRequest faint;
    faint.settings.lenslets = 3;
    faint.seed = 2024;
    faint.wavefront.mode = WavefrontMode::Turbulence;
    faint.detector = {NoiseSource::Photons, 100, 3, 1, 16};
    const WavefrontFigures figures = *FrameMaker().make(faint).figures;
    EXPECT_GT(figures.errorRms, figures.incomingRms);
    EXPECT_EQ(worseThanNone(figures), WorseThanNone::Chain);

    FrameRequest loop;
    loop.settings = {16, 0};
    loop.wavefront = {WavefrontMode::Tilt, 30};
    loop.loop.closed = true;
    loop.frame = 20;
    EXPECT_EQ(worseThanNone(*FrameMaker().make(loop).figures), WorseThanNone::Nothing);
    WavefrontFigures residual;
    residual.incomingRms = 1.0;
    residual.errorRms = 5.0;  // a closed loop is judged by what it leaves, not by its chain
    residual.residualRms = 0.5;
    EXPECT_EQ(worseThanNone(residual), WorseThanNone::Nothing);
    residual.residualRms = 1.5;
    EXPECT_EQ(worseThanNone(residual), WorseThanNone::Residual);
    // A calibration's step pushes its mirror on purpose: nothing to say of it.
    loop.settings.lenslets = 4;
    const FrameNumbers step = *FrameMaker().calibrationFrame(loop, 0);
    EXPECT_GT(*step.figures->residualRms, step.figures->incomingRms);
    EXPECT_EQ(worseThanNone(step), WorseThanNone::Nothing);
}

}  // namespace
}  // namespace sensor
