#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "sensor/mirror.h"
#include "sensor/rules.h"

namespace sensor {

// The closed loop's settings: an integrator a(k + 1) = a(k) + g rec(d(k + 1 - L))
// driving the mirror from the sensor's measurements.
struct LoopOptions {
    bool closed = false;
    std::int32_t gain = kGainRange.initial;    // g in hundredths, a multiple of kGainStep
    std::int32_t delay = kDelayRange.initial;  // L, frames
    friend bool operator==(const LoopOptions&, const LoopOptions&) = default;
};

// A curve through values at the lenslet edges (rows 0, s, ..., N s), linear between
// them and flat below the last: the rebuilt chain from its vertices.
double piecewiseLinear(const std::vector<double>& values, std::int32_t pitch, std::int32_t row);

// The least-squares actuator commands for measured spot displacements (one per
// lenslet, pixels) on a registered mirror, the ideal reconstructor: the running
// sum of the runs s d / f from the top, mean removed.
std::vector<double> reconstruct(const std::vector<double>& displacements, std::int32_t pitch,
                                std::int64_t focalLength);

// The integrator with its delay line, from a flat mirror at frame 0; the mirror's
// actuators sit `misregistration` hundredths of a pitch below the lenslet edges.
class LoopIntegrator {
public:
    LoopIntegrator(std::int32_t lenslets, const LoopOptions& options,
                   std::int32_t misregistration = 0);

    const MirrorShape& mirror() const { return mirror_; }

    // Frame k measured `reconstruction`: moves the mirror to its shape for frame k + 1.
    void advance(std::vector<double> reconstruction);

private:
    double gain_;
    std::size_t delay_;
    MirrorShape mirror_;
    std::deque<std::vector<double>> waiting_;  // measured, not yet applied; oldest first
};

}  // namespace sensor
