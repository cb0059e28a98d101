#pragma once

#include <cstdint>
#include <vector>

#include "sensor/frame_numbers.h"
#include "sensor/matrix.h"
#include "sensor/mirror.h"

namespace sensor {

// One step of a push-pull calibration: the wavefront flat, actuator k pushed by
// sign x a, and the displacements the sensor measured, px, one per lenslet.
struct CalibrationStep {
    std::int32_t actuator = 0;  // k, 0 .. N
    std::int32_t sign = 1;      // +1 or -1
    std::vector<double> displacements;
};

// A calibration of N lenslets takes 2 (N + 1) steps: actuator 0 pushed, then
// pulled, then actuator 1, and so on.
std::int32_t calibrationStepCount(std::int32_t lenslets);

// p, the whole pixels the request's push moves a spot by on a registered mirror.
std::int32_t pushMove(const FrameRequest& request);
// The push a of the request's calibration, px of wavefront: p s / f.
double pushAmplitude(const FrameRequest& request);

// Step t (0 .. 2N + 1) of the request's calibration as a request of its own: a flat
// wavefront, no loop, and the picks (or the detector's draws) of frame t of a seed
// 2^31 away from the request's, so that no frame of a loop shares them.
FrameRequest calibrationStepRequest(const FrameRequest& request, std::int32_t step);
// The mirror during that step: every actuator at rest but the one pushed.
MirrorShape pushedMirror(const FrameRequest& request, std::int32_t step);

// A push-pull calibration of the mirror as the request sets it (misregistration
// included), through the sensor's own measurement (its noise source, noise and
// seed): the steps, the interaction matrix M[i][k] = (d_i(+a) - d_i(-a)) / (2a),
// px of displacement per px of push (N x (N + 1)), and its singular
// decomposition. Invariant: steps.size() == 2 (N + 1).
struct Calibration {
    std::int32_t lenslets = 0;
    std::int32_t misregistration = 0;  // hundredths of the pitch
    std::int32_t pushMove = 0;         // p, px of spot move on a registered mirror
    double push = 0.0;                 // a, px of wavefront
    std::vector<CalibrationStep> steps;
    Matrix interaction;
    SingularDecomposition decomposition;
    // A registered mirror's, (2 f / s) sin(k pi / (2 (N + 1))), in the same
    // decreasing order, k = N .. 1.
    std::vector<double> idealValues;

    // The largest singular value over the smallest; infinite when that is zero.
    double conditionNumber() const;
    // trace((M^T M)^+) over the first `modes` singular modes, sum 1 / sigma^2 (px of
    // push per px of displacement, squared): how much of the spots' noise
    // variance the reconstructor passes to the actuators, summed over them.
    double noiseTrace(std::int32_t modes) const;
    // The loop's reconstructor keeping `modes` singular modes ((N + 1) x N): the
    // actuator commands that cancel measured displacements, -pinv_K(M) d.
    Matrix reconstructor(std::int32_t modes) const;
};

// Measures a calibration: 2 (N + 1) frames' numbers, nothing drawn.
Calibration calibrate(const FrameRequest& request);

}  // namespace sensor
