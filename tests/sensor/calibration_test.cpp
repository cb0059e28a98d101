// The push-pull calibration against what can be computed by hand: a registered
// mirror's matrix is f / s times the first difference, its singular values and
// noise trace have closed forms, a slipped mirror's matrix follows the tents.
#include "sensor/calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "sensor/frame_numbers.h"
#include "sensor/loop.h"
#include "sensor/measurement.h"

namespace sensor {
namespace {

constexpr double kFocal = 380.0;

FrameRequest calibrationRequest(std::int32_t lenslets, std::int32_t noise,
                                std::int32_t misregistration, std::int32_t push) {
    FrameRequest request;
    request.settings.lenslets = lenslets;
    request.settings.noise = noise;
    request.seed = 77;
    request.calibration.misregistration = misregistration;
    request.calibration.push = push;
    return request;
}

double pitchOf(std::int32_t lenslets) {
    return static_cast<double>(480 / lenslets);
}

double tent(double x) {
    return std::abs(x) < 1.0 ? 1.0 - std::abs(x) : 0.0;
}

// Without noise a registered mirror's spots move by exactly +-p px, so its matrix
// is f / s on the diagonal (the actuator at a lenslet's top edge) and -f / s beside
// it (the one at its bottom edge), from 2 (N + 1) steps in push-pull order.
TEST(Calibration, RegisteredMatrixIsTheFirstDifferenceTimesFOverS) {
    for (const std::int32_t n : {3, 8, 16, 64}) {
        const Calibration c = calibrate(calibrationRequest(n, 0, 0, 25));
        ASSERT_EQ(c.steps.size(), static_cast<std::size_t>(2 * (n + 1)));
        EXPECT_EQ(c.steps[5].actuator, 2);
        EXPECT_EQ(c.steps[5].sign, -1);
        const double scale = kFocal / pitchOf(n);
        ASSERT_EQ(c.interaction.rows, n);
        ASSERT_EQ(c.interaction.cols, n + 1);
        for (std::int32_t i = 0; i < n; ++i) {
            for (std::int32_t k = 0; k <= n; ++k) {
                const double expected = k == i ? scale : k == i + 1 ? -scale : 0.0;
                EXPECT_NEAR(c.interaction(i, k), expected, 1e-13 * scale)
                    << "N=" << n << " (" << i << ", " << k << ")";
            }
        }
    }
}

// (2 f / s) sin(k pi / (2 (N + 1))); condition number cot(pi / (2 (N + 1))), 5.6713
// at N = 8 and 10.7917 at 16; trace((M^T M)^+) = N (N + 2) / 6 (s / f)^2, 48 at 16.
TEST(Calibration, RegisteredSingularValuesConditionAndNoiseTraceHaveClosedForms) {
    struct Case {
        std::int32_t lenslets;
        double condition;  // as quoted, to its last digit
        double trace;      // in units of (s / f)^2
    };
    for (const Case& c : {Case{3, 2.4142, 2.5}, Case{8, 5.6713, 40.0 / 3.0},
                          Case{16, 10.7917, 48.0}, Case{64, 41.3722, 704.0}}) {
        const std::int32_t n = c.lenslets;
        const Calibration calibration = calibrate(calibrationRequest(n, 0, 0, 25));
        const double scale = kFocal / pitchOf(n);
        ASSERT_EQ(calibration.decomposition.values.size(), static_cast<std::size_t>(n));
        for (std::int32_t k = 1; k <= n; ++k) {
            const double formula = 2.0 * scale * std::sin(k * std::numbers::pi / (2.0 * (n + 1)));
            const auto at = static_cast<std::size_t>(n - k);  // decreasing
            EXPECT_NEAR(calibration.decomposition.values[at], formula, 1e-12 * formula)
                << "N=" << n << " k=" << k;
            EXPECT_NEAR(calibration.idealValues[at], formula, 1e-14 * formula);
        }
        RecordProperty("condition_N" + std::to_string(n),
                       std::to_string(calibration.conditionNumber()));
        RecordProperty("trace_N" + std::to_string(n),
                       std::to_string(calibration.noiseTrace(n) * scale * scale));
        EXPECT_NEAR(calibration.conditionNumber(), c.condition, 5e-5) << "N=" << n;
        EXPECT_NEAR(calibration.conditionNumber(),
                    1.0 / std::tan(std::numbers::pi / (2.0 * (n + 1))), 1e-11);
        EXPECT_NEAR(calibration.noiseTrace(n) * scale * scale, c.trace, 1e-11 * c.trace);
    }
}

// A push of 67 % of a 30-row window moves a spot 20 px, so every share of it a
// slipped mirror's edge takes (a multiple of 0.05) is a whole pixel and the
// matrix is exact: M[i][k] = (f / s) (tent(i - k - delta) - tent(i + 1 - k - delta)).
TEST(Calibration, SlippedMatrixFollowsTheTents) {
    constexpr std::int32_t kLenslets = 16;
    for (const std::int32_t m : {25, 50, -60, 90}) {
        const Calibration c = calibrate(calibrationRequest(kLenslets, 0, m, 67));
        EXPECT_EQ(c.pushMove, 20);
        const double delta = m / 100.0;
        const double scale = kFocal / pitchOf(kLenslets);
        for (std::int32_t i = 0; i < kLenslets; ++i) {
            for (std::int32_t k = 0; k <= kLenslets; ++k) {
                const double expected = scale * (tent(i - k - delta) - tent(i + 1 - k - delta));
                EXPECT_NEAR(c.interaction(i, k), expected, 1e-12 * scale)
                    << "m=" << m << " (" << i << ", " << k << ")";
            }
        }
    }
}

// The pseudo-inverse of f / s times the first difference is the running sum of
// the runs s d / f with the mean removed: the ideal reconstructor, measured.
TEST(Calibration, MeasuredReconstructorOfARegisteredMirrorIsTheIdealOne) {
    constexpr std::int32_t kLenslets = 16;
    const Matrix measured =
        calibrate(calibrationRequest(kLenslets, 0, 0, 25)).reconstructor(kLenslets);
    for (const std::vector<double>& d :
         {std::vector<double>(16, 16.0),
          std::vector<double>{3, -7, 12, 0, 5, 5, -2, 9, -11, 4, 1, 0, -6, 8, 2, -3}}) {
        const std::vector<double> ideal = reconstruct(d, 30, 380);
        const std::vector<double> got = multiply(measured, d);
        for (std::size_t j = 0; j < ideal.size(); ++j) {
            EXPECT_NEAR(got[j], ideal[j], 1e-12 * 30.0) << j;
        }
    }
}

// Keeping K modes: the reconstructor cancels the displacements of each kept
// singular mode (commands -v_j for M v_j) and leaves every dropped one alone (0).
TEST(Calibration, DroppedModesAreLeftUncorrected) {
    constexpr std::int32_t kLenslets = 16;
    const Calibration c = calibrate(calibrationRequest(kLenslets, 0, 50, 67));
    const SingularDecomposition& svd = c.decomposition;
    for (const std::int32_t kept : {16, 12, 5}) {
        const Matrix r = c.reconstructor(kept);
        for (std::int32_t j = 0; j < kLenslets; ++j) {
            std::vector<double> mode(kLenslets + 1);
            for (std::int32_t a = 0; a <= kLenslets; ++a) {
                mode[static_cast<std::size_t>(a)] = svd.v(a, j);
            }
            const std::vector<double> commands = multiply(r, multiply(c.interaction, mode));
            for (std::size_t a = 0; a < mode.size(); ++a) {
                EXPECT_NEAR(commands[a], j < kept ? -mode[a] : 0.0, 1e-10)
                    << "K=" << kept << " mode " << j << " actuator " << a;
            }
        }
    }
}

// A matrix of lower rank inverts on its rank and never divides by a zero value:
// a rank-one matrix's pseudo-inverse is its transpose over its squared norm.
TEST(Calibration, RankDeficientMatricesInvertOnTheirRank) {
    Matrix zero(3, 4);
    const SingularDecomposition none = singularDecomposition(zero);
    EXPECT_EQ(invertibleModes(none, 3), 0);
    EXPECT_EQ(pseudoInverse(none, 3), Matrix(4, 3));
    Matrix rankOne(3, 4);
    const double column[] = {1.0, 2.0, -2.0};
    const double row[] = {0.5, 0.0, 3.0, -1.0};
    double norm2 = 0.0;
    for (std::int32_t i = 0; i < 3; ++i) {
        for (std::int32_t k = 0; k < 4; ++k) {
            rankOne(i, k) = column[i] * row[k];
            norm2 += rankOne(i, k) * rankOne(i, k);
        }
    }
    const SingularDecomposition one = singularDecomposition(rankOne);
    EXPECT_EQ(invertibleModes(one, 3), 1);
    const Matrix inverse = pseudoInverse(one, 3);
    for (std::int32_t k = 0; k < 4; ++k) {
        for (std::int32_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(inverse(k, i), rankOne(i, k) / norm2, 1e-15) << k << ", " << i;
        }
    }
}

// A calibration is measured once for all the frames and settings that do not
// change it, and measured again when one that does changes; each step's frame
// shows the very displacements the calibration measured, with its own noise.
TEST(Calibration, MeasuredOnceAndItsStepsAreTheFramesShown) {
    for (const NoiseSource source : {NoiseSource::Uniform, NoiseSource::Photons}) {
        FrameRequest request = calibrationRequest(8, 70, 30, 25);
        request.detector.source = source;
        request.detector.photons = 2000;
        request.wavefront.mode = WavefrontMode::Turbulence;
        request.loop.closed = true;
        request.calibration.reconstructor = Reconstructor::Measured;
        FrameMaker maker;
        const Calibration* first = &maker.calibration(request);
        for (std::int64_t k = 0; k <= 5; ++k) {
            request.frame = k;
            maker.make(request);
        }
        request.loop.gain = 80;
        request.calibration.modes = 4;
        request.wavefront.mode = WavefrontMode::Defocus;
        EXPECT_EQ(&maker.calibration(request), first) << "measured again";
        for (std::int32_t step = 0; step < calibrationStepCount(8); ++step) {
            const FrameNumbers frame = *maker.calibrationFrame(request, step);
            ASSERT_EQ(frame.lenslets.size(), 8u);
            for (std::size_t i = 0; i < 8; ++i) {
                EXPECT_EQ(frame.lenslets[i].measured(),
                          first->steps[static_cast<std::size_t>(step)].displacements[i])
                    << "step " << step << " lenslet " << i + 1;
            }
            ASSERT_TRUE(frame.pushed);
            EXPECT_EQ(frame.pushed->actuator, step / 2);
            EXPECT_EQ(frame.pushed->push, step % 2 == 0 ? first->push : -first->push);
            for (std::size_t a = 0; a < frame.mirror->actuators.size(); ++a) {
                EXPECT_EQ(frame.mirror->actuators[a],
                          static_cast<std::int32_t>(a) == step / 2 ? frame.pushed->push : 0.0);
            }
        }
        EXPECT_FALSE(maker.calibrationFrame(request, -1));
        EXPECT_FALSE(maker.calibrationFrame(request, calibrationStepCount(8)));
        // Not the noise of the loop's own frames of the same seed.
        FrameRequest open = request;
        open.loop.closed = false;
        open.wavefront.mode = WavefrontMode::Flat;
        open.frame = 0;
        EXPECT_NE(measuredDisplacements(maker.make(open).lenslets), first->steps[0].displacements);
        const std::vector<double> before = first->steps[0].displacements;
        request.calibration.push = 50;
        EXPECT_NE(maker.calibration(request).steps[0].displacements, before);
    }
}

// The push is drawn about 24 px wide whatever the lenslet count.
TEST(Calibration, StepFramesDrawThePushAtAFewDozenPixels) {
    for (const std::int32_t n : {3, 8, 16, 64}) {
        const FrameRequest request = calibrationRequest(n, 0, 0, 25);
        const FrameNumbers frame = *FrameMaker().calibrationFrame(request, 2);
        const double drawn = 2.0 * frame.exaggeration * frame.pushed->push;
        EXPECT_NEAR(drawn, 24.0, frame.pushed->push) << "N=" << n;
    }
}

}  // namespace
}  // namespace sensor
