// The closed loop on a mirror whose actuator grid has slipped: the ideal
// reconstructor (made for a registered mirror) against the measured one, from the
// eigenvalues of the loop's own linear map and on a static tilt through the loop.
#include <gtest/gtest.h>

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "sensor/calibration.h"
#include "sensor/frame_numbers.h"
#include "sensor/loop.h"
#include "sensor/optics.h"

namespace sensor {
namespace {

constexpr double kGain = 0.5;

using Reconstruction = std::function<std::vector<double>(const std::vector<double>&)>;

// The sensor's unrounded displacements for the wavefront `truth` seen through a
// mirror with these actuators: the core's own optics, without the pixel rounding.
std::vector<double> exactMoves(const Settings& settings, const WavefrontProfile& truth,
                               const std::vector<double>& actuators, std::int32_t m) {
    const FrameGeometry geometry = frameGeometry(settings);
    MirrorShape mirror;
    mirror.actuators = actuators;
    mirror.misregistration = m;
    const std::vector<double> edges = mirror.edges(geometry.pitch);
    std::vector<double> moves;
    for (std::int32_t i = 1; i <= settings.lenslets; ++i) {
        moves.push_back(
            exactDisplacement(settings, geometry, lensletRows(geometry, i), truth, edges, i));
    }
    return moves;
}

// One frame of the loop without rounding or stroke: a + g rec(d(W - M)).
std::vector<double> loopStep(const Settings& settings, const WavefrontProfile& truth,
                             const std::vector<double>& a, std::int32_t m,
                             const Reconstruction& rec) {
    const std::vector<double> command = rec(exactMoves(settings, truth, a, m));
    std::vector<double> next = a;
    for (std::size_t j = 0; j < next.size(); ++j) {
        next[j] += kGain * command[j];
    }
    return next;
}

Settings settingsFor(std::int32_t lenslets) {
    Settings settings;
    settings.lenslets = lenslets;
    settings.noise = 0;
    return settings;
}

Reconstruction idealReconstruction(const Settings& settings) {
    const std::int32_t pitch = frameGeometry(settings).pitch;
    const std::int64_t f = focalLength(settings);
    return [=](const std::vector<double>& d) { return reconstruct(d, pitch, f); };
}

// The reconstructor measured noise-free on the same slipped mirror; a push of 67 %
// of a 30-row window moves the spots by whole pixels at every step of the slip.
Reconstruction measuredReconstruction(std::int32_t lenslets, std::int32_t m) {
    FrameRequest request;
    request.settings = settingsFor(lenslets);
    request.calibration.misregistration = m;
    request.calibration.push = 67;
    const Matrix r = calibrate(request).reconstructor(lenslets);
    return [=](const std::vector<double>& d) { return multiply(r, d); };
}

// The loop's matrix on a flat wavefront, column by column from unit actuators,
// and its eigenvalues' moduli less the neutral ones (|lambda| = 1 to 1e-9: the
// actuator pattern no spot sees, which the loop neither moves nor corrects).
std::vector<double> loopModuli(std::int32_t lenslets, std::int32_t m, const Reconstruction& rec) {
    const Settings settings = settingsFor(lenslets);
    const WavefrontProfile flat = polynomialProfile(WavefrontMode::Flat, 0, settings.height);
    const std::int32_t size = lenslets + 1;
    Eigen::MatrixXd loop(size, size);
    for (std::int32_t c = 0; c < size; ++c) {
        std::vector<double> unit(static_cast<std::size_t>(size), 0.0);
        unit[static_cast<std::size_t>(c)] = 1.0;
        const std::vector<double> next = loopStep(settings, flat, unit, m, rec);
        for (std::int32_t r = 0; r < size; ++r) {
            loop(r, c) = next[static_cast<std::size_t>(r)];
        }
    }
    const Eigen::VectorXcd eigenvalues = loop.eigenvalues();
    std::vector<double> moduli;
    int neutral = 0;
    for (Eigen::Index i = 0; i < eigenvalues.size(); ++i) {
        if (std::abs(eigenvalues(i) - 1.0) < 1e-9) {
            ++neutral;
        } else {
            moduli.push_back(std::abs(eigenvalues(i)));
        }
    }
    EXPECT_EQ(neutral, 1) << "N=" << lenslets << " m=" << m;
    return moduli;
}

// With the ideal reconstructor the slowest mode shrinks by 0.951 per frame at
// half a pitch and grows by 1.042 at 0.6 and 1.177 at 0.75 (16 lenslets, g = 0.5),
// the same either way; the edge sits near 0.5 and moves towards it as N grows:
// stable at 0.55 with 16 lenslets, unstable with 32.
TEST(MisregisteredLoop, IdealReconstructorsSlowestModeAgainstTheSlip) {
    struct Case {
        std::int32_t lenslets, m;
        double slowest, tolerance;
    };
    for (const Case& c :
         {Case{16, 0, 0.5, 1e-9}, Case{16, 25, 0.726, 5e-4}, Case{16, 50, 0.951, 5e-4},
          Case{16, 55, 0.9966, 5e-5}, Case{16, 60, 1.042, 5e-4}, Case{16, -60, 1.042, 5e-4},
          Case{16, 75, 1.177, 5e-4}, Case{32, 55, 1.0167, 5e-5}}) {
        const std::vector<double> moduli =
            loopModuli(c.lenslets, c.m, idealReconstruction(settingsFor(c.lenslets)));
        const double slowest = *std::max_element(moduli.begin(), moduli.end());
        RecordProperty("slowest_N" + std::to_string(c.lenslets) + "_m" + std::to_string(c.m),
                       std::to_string(slowest));
        EXPECT_NEAR(slowest, c.slowest, c.tolerance) << "N=" << c.lenslets << " m=" << c.m;
    }
}

// With the reconstructor measured on the mirror as it is, every mode the sensor
// sees converges as (1 - g) again, however far the grid has slipped.
TEST(MisregisteredLoop, MeasuredReconstructorConvergesAsOneMinusTheGainAtAnySlip) {
    for (const std::int32_t m : {0, 50, 60, 75, -90}) {
        for (const double modulus : loopModuli(16, m, measuredReconstruction(16, m))) {
            EXPECT_NEAR(modulus, 1.0 - kGain, 1e-9) << "m=" << m;
        }
    }
}

// The residual W - M at the lenslet edges, rows 0, s, ..., N s, piston removed:
// what the sensor can see of it. RMS, picture pixels.
double edgeResidual(const WavefrontProfile& truth, const MirrorShape& mirror, std::int32_t pitch) {
    const std::vector<double> edges = mirror.edges(pitch);
    std::vector<double> residual;
    double mean = 0.0;
    for (std::size_t j = 0; j < edges.size(); ++j) {
        residual.push_back(truth.at(pitch * static_cast<std::int32_t>(j)) - edges[j]);
        mean += residual.back();
    }
    mean /= static_cast<double>(residual.size());
    double squares = 0.0;
    for (const double r : residual) {
        squares += (r - mean) * (r - mean);
    }
    return std::sqrt(squares / static_cast<double>(residual.size()));
}

// A static tilt on the loop's linear map (no rounding, no stroke): after 60 frames
// the residual the sensor sees is 0.06 of frame 0's at half a pitch, 15 times it
// at 0.6 (computed: 0.057 and 14.96).
TEST(MisregisteredLoop, StaticTiltOnTheLinearMapAfterSixtyFrames) {
    const Settings settings = settingsFor(16);
    const WavefrontProfile tilt = polynomialProfile(WavefrontMode::Tilt, 10, settings.height);
    for (const auto& [m, ratio, tolerance] :
         {std::tuple{50, 0.057, 0.002}, std::tuple{60, 14.96, 0.05}}) {
        MirrorShape mirror;
        mirror.actuators.assign(17, 0.0);
        mirror.misregistration = m;
        const double start = edgeResidual(tilt, mirror, 30);
        for (int k = 0; k < 60; ++k) {
            mirror.actuators =
                loopStep(settings, tilt, mirror.actuators, m, idealReconstruction(settings));
        }
        const double measured = edgeResidual(tilt, mirror, 30) / start;
        RecordProperty("ratio_m" + std::to_string(m), std::to_string(measured));
        EXPECT_NEAR(measured, ratio, tolerance) << "m=" << m;
    }
}

FrameRequest tiltLoop(std::int32_t m, Reconstructor reconstructor, std::int32_t amplitude) {
    FrameRequest request;
    request.settings = settingsFor(16);
    request.wavefront.mode = WavefrontMode::Tilt;
    request.wavefront.amplitude = amplitude;
    request.loop = {true, 50, 1};
    request.calibration.misregistration = m;
    request.calibration.push = 67;
    request.calibration.reconstructor = reconstructor;
    return request;
}

// The same through the frames, whole-pixel rounding and stroke included. At half a
// pitch the residual the sensor sees shrinks to 0.06 of frame 0's, while between
// the edges the actuators no spot can tell apart build a ripple: over every row
// the residual is back near frame 0's. At 0.6 it grows until actuators reach
// their stroke.
TEST(MisregisteredLoop, IdealReconstructorOnAStaticTiltThroughTheFrames) {
    const WavefrontProfile tilt = polynomialProfile(WavefrontMode::Tilt, 10, 480);
    FrameMaker maker;
    FrameRequest half = tiltLoop(50, Reconstructor::Ideal, 10);
    const FrameNumbers first = maker.make(half);
    const double start = edgeResidual(tilt, *first.mirror, 30);
    half.frame = 60;
    const FrameNumbers later = maker.make(half);
    const double seen = edgeResidual(tilt, *later.mirror, 30) / start;
    const double overRows = *later.figures->residualRms / *first.figures->residualRms;
    RecordProperty("seen_ratio_m50", std::to_string(seen));
    RecordProperty("row_ratio_m50", std::to_string(overRows));
    EXPECT_NEAR(seen, 0.06, 0.02);
    EXPECT_GT(overRows, 0.8);

    FrameRequest beyond = tiltLoop(60, Reconstructor::Ideal, 10);
    double largest = 0.0;
    std::int32_t clamped = 0;
    for (std::int64_t k = 1; k <= 60; ++k) {
        beyond.frame = k;
        const FrameNumbers frame = maker.make(beyond);
        largest = std::max(largest, edgeResidual(tilt, *frame.mirror, 30));
        clamped += frame.mirror->clamped;
    }
    RecordProperty("largest_ratio_m60", std::to_string(largest / start));
    EXPECT_GT(largest, 3.0 * start);
    EXPECT_GT(clamped, 0);
}

// With the reconstructor measured at the same slip the residual the sensor sees
// shrinks by (1 - g) every frame, from 12 px, while it exceeds 2.5 px (below that
// the whole-pixel rounding of d takes over), without touching the stroke.
TEST(MisregisteredLoop, MeasuredReconstructorOnAStaticTiltThroughTheFrames) {
    const WavefrontProfile tilt = polynomialProfile(WavefrontMode::Tilt, 20, 480);
    for (const std::int32_t m : {50, 60, 75}) {
        FrameMaker maker;
        FrameRequest request = tiltLoop(m, Reconstructor::Measured, 20);
        double before = edgeResidual(tilt, *maker.make(request).mirror, 30);
        int checked = 0;
        for (std::int64_t k = 1; before > 2.5; ++k) {
            request.frame = k;
            const FrameNumbers frame = maker.make(request);
            const double now = edgeResidual(tilt, *frame.mirror, 30);
            EXPECT_NEAR(now / before, 1.0 - kGain, 0.025) << "m=" << m << " k=" << k;
            EXPECT_EQ(frame.mirror->clamped, 0);
            before = now;
            ++checked;
        }
        EXPECT_GE(checked, 3) << "m=" << m;
    }
}

}  // namespace
}  // namespace sensor
