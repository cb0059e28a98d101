/*
 * Measures how each mirror actuator moves the sensor's spots and derives from that what a closed
 * loop needs: a reconstructor, its noise gain and a condition number. For each step calibrate
 * takes a mirror from pushedMirror and a request from calibrationStepRequest, measures the
 * displacements, then joins each push with its pull into one matrix column and decomposes the
 * matrix. The step number ties this together: its half is the actuator, its parity the sign, and
 * the results are found again by that order. The Calibration methods read the decomposition, so
 * they need calibrate to have filled it.
 */
#include "sensor/calibration.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "sensor/elementary.h"
#include "sensor/measurement.h"
#include "sensor/optics.h"

namespace sensor {

namespace {

// Half the seeds away: a loop's frames use seed + K, K < 2^31.
constexpr std::uint32_t kCalibrationSeedOffset = 0x80000000u;

// Counting k down gives decreasing values, because the angles lie between 0 and pi / 2, where the
// sine rises. One lenslet with f = 10 s gives 20 sin(pi / 4), about 14.14.
std::vector<double> idealSingularValues(std::int32_t lenslets, double focal, double pitch) {
    std::vector<double> values;
    for (std::int32_t k = lenslets; k >= 1; --k) {
        const double angle = k * std::numbers::pi / (2.0 * (lenslets + 1));
        values.push_back(2.0 * focal / pitch * sineCosine(angle).sine);
    }
    return values;
}

}  // namespace

std::int32_t calibrationStepCount(std::int32_t lenslets) {
    return 2 * (lenslets + 1);
}

std::int32_t pushMove(const FrameRequest& request) {
    const std::int32_t pitch = frameGeometry(request.settings).pitch;
    // Adding 50 rounds to the nearest pixel: 10 per cent of a pitch of 32 is (320 + 50) / 100 = 3.
    // The minimum of 1 keeps the push from being zero, as calibrate divides by it.
    return std::max(1, (request.calibration.push * pitch + 50) / 100);
}

double pushAmplitude(const FrameRequest& request) {
    const FrameGeometry geometry = frameGeometry(request.settings);
    return static_cast<double>(pushMove(request)) * geometry.pitch /
           static_cast<double>(focalLength(request.settings));
}

FrameRequest calibrationStepRequest(const FrameRequest& request, std::int32_t step) {
    FrameRequest stepRequest = request;
    stepRequest.wavefront = WavefrontOptions{};
    stepRequest.wavefront.mode = WavefrontMode::Flat;
    stepRequest.loop.closed = false;
    stepRequest.seed = request.seed + kCalibrationSeedOffset;
    // The step doubles as the frame number, so steps that share the offset seed still differ in
    // their draws.
    stepRequest.frame = step;
    stepRequest.calibrationStep.reset();
    return stepRequest;
}

MirrorShape pushedMirror(const FrameRequest& request, std::int32_t step) {
    MirrorShape mirror;
    mirror.actuators.assign(static_cast<std::size_t>(request.settings.lenslets) + 1, 0.0);
    mirror.misregistration = request.calibration.misregistration;
    const double push = pushAmplitude(request);
    // Step 5 pulls actuator 2: 5 / 2 = 2, and 5 is odd. A step above 2N + 1 would index past the N
    // + 1 actuators.
    mirror.actuators[static_cast<std::size_t>(step / 2)] = step % 2 == 0 ? push : -push;
    return mirror;
}

double Calibration::conditionNumber() const {
    const std::vector<double>& values = decomposition.values;
    if (values.empty() || values.back() == 0.0) {
        return std::numeric_limits<double>::infinity();
    }
    // Relies on the values being in decreasing order, so that the ends are the extremes.
    return values.front() / values.back();
}

double Calibration::noiseTrace(std::int32_t modes) const {
    double sum = 0.0;
    // The bound comes from invertibleModes, not from modes alone, since a zero value would make
    // its term infinite. Values 2 and 1 sum to 1/4 + 1 = 1.25.
    for (std::int32_t k = 0; k < invertibleModes(decomposition, modes); ++k) {
        const double value = decomposition.values[static_cast<std::size_t>(k)];
        sum += 1.0 / (value * value);
    }
    return sum;
}

Matrix Calibration::reconstructor(std::int32_t modes) const {
    Matrix commands = pseudoInverse(decomposition, modes);
    // The pseudo-inverse gives the commands that would produce the displacements; the opposite
    // sign cancels them.
    for (double& value : commands.values) {
        value = -value;
    }
    return commands;
}

Calibration calibrate(const FrameRequest& request) {
    const std::int32_t n = request.settings.lenslets;
    const FrameGeometry geometry = frameGeometry(request.settings);
    // Built once before the loop, as every step measures the same flat wavefront through its
    // address.
    const WavefrontProfile flat =
        polynomialProfile(WavefrontMode::Flat, 0, request.settings.height);
    Calibration calibration;
    calibration.lenslets = n;
    calibration.misregistration = request.calibration.misregistration;
    calibration.pushMove = pushMove(request);
    calibration.push = pushAmplitude(request);
    for (std::int32_t step = 0; step < calibrationStepCount(n); ++step) {
        const MirrorShape mirror = pushedMirror(request, step);
        const std::vector<LensletNumbers> lenslets = measuredLenslets(
            calibrationStepRequest(request, step), geometry, &flat, mirror.edges(geometry.pitch));
        calibration.steps.push_back(
            {step / 2, step % 2 == 0 ? 1 : -1, measuredDisplacements(lenslets)});
    }
    calibration.interaction = Matrix(n, n + 1);
    for (std::int32_t k = 0; k <= n; ++k) {
        const std::vector<double>& pushed =
            calibration.steps[static_cast<std::size_t>(2 * k)].displacements;
        const std::vector<double>& pulled =
            calibration.steps[static_cast<std::size_t>(2 * k + 1)].displacements;
        for (std::int32_t i = 0; i < n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // The difference drops whatever shifts both measurements alike. Spots at +3 and -3 px
            // with a = 3 s / f give 6 / (2a) = f / s.
            calibration.interaction(i, k) = (pushed[at] - pulled[at]) / (2.0 * calibration.push);
        }
    }
    calibration.decomposition = singularDecomposition(calibration.interaction);
    calibration.idealValues = idealSingularValues(
        n, static_cast<double>(focalLength(request.settings)), static_cast<double>(geometry.pitch));
    return calibration;
}

}  // namespace sensor
