#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "sensor/mirror.h"
#include "sensor/rules.h"

namespace sensor {

// A setting of a running loop changed from a frame on: frame `frame` (>= 1) is the
// first whose mirror step uses `value`.
struct LoopChange {
    std::int64_t frame = 0;
    std::int32_t value = 0;
    friend bool operator==(const LoopChange&, const LoopChange&) = default;
};

// The closed loop's settings: an integrator a(k + 1) = a(k) + g rec(d(k + 1 - L))
// driving the mirror from the sensor's measurements, g and L those in force for
// frame k + 1. Invariant: each schedule's frames rise strictly, each change differs
// from the value before it.
struct LoopOptions {
    bool closed = false;
    std::int32_t gain = kGainRange.initial;    // g in hundredths, a multiple of kGainStep
    std::int32_t delay = kDelayRange.initial;  // L, frames
    // What a teacher changed while the loop ran: the gain and the delay from frame 1
    // on are these, the first values above until the first change.
    std::vector<LoopChange> gainChanges = {};
    std::vector<LoopChange> delayChanges = {};
    friend bool operator==(const LoopOptions&, const LoopOptions&) = default;
};

// The value in force at `frame` of a setting starting at `initial` with these changes.
std::int32_t valueAt(std::int32_t initial, const std::vector<LoopChange>& changes,
                     std::int64_t frame);
// The gain and the delay that make frame `frame`'s mirror.
LoopOptions loopAt(const LoopOptions& loop, std::int64_t frame);
// Whether two loops ran alike up to frame `frame`: the same gain and delay, changed
// at the same frames up to there.
bool sameUpTo(const LoopOptions& a, const LoopOptions& b, std::int64_t frame);
// The schedule with `value` in force from `frame` on: a later change is dropped, one at
// that frame replaced, and none kept that repeats the value before it.
void changeFrom(std::int32_t initial, std::vector<LoopChange>& changes, std::int64_t frame,
                std::int32_t value);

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
    // The frame whose mirror it holds.
    std::int64_t frame() const { return frame_; }

    // Frame k measured `reconstruction`: moves the mirror to its shape for frame k + 1,
    // with the gain and the delay in force there.
    void advance(std::vector<double> reconstruction);
    // Goes on with `options`, whose changes up to this frame must be the ones it ran.
    void reschedule(const LoopOptions& options) { options_ = options; }

private:
    LoopOptions options_;
    std::int64_t frame_ = 0;
    MirrorShape mirror_;
    // The last frames' reconstructions, newest last: frame k + 1 - L's is applied,
    // none before frame 0's has arrived.
    std::deque<std::vector<double>> measured_;
};

}  // namespace sensor
