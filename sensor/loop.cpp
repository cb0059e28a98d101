/*
 * Turns one frame's spot displacements into mirror commands and integrates them, frame after
 * frame, into the mirror's shape. The vector reconstruct returns has the form advance takes: one
 * value per actuator, one more than the lenslets. Each advance looks up the gain and delay through
 * loopAt, queues the new vector and adds an older or equal one to the actuators. The schedule
 * functions rely on changes sorted by frame, an order changeFrom keeps.
 */
#include "sensor/loop.h"

#include <algorithm>

namespace sensor {

double piecewiseLinear(const std::vector<double>& values, std::int32_t pitch, std::int32_t row) {
    const std::int32_t last = static_cast<std::int32_t>(values.size()) - 1;
    const std::int32_t j = std::min(row / pitch, last);
    if (j >= last) {
        return values[static_cast<std::size_t>(last)];
    }
    // With pitch 10 and values 0, 4, 2, row 13 gives j = 1 and t = 0.3, hence 4 - 2 * 0.3 = 3.4.
    const double t = static_cast<double>(row - j * pitch) / pitch;
    const double a = values[static_cast<std::size_t>(j)];
    const double b = values[static_cast<std::size_t>(j + 1)];
    return a + (b - a) * t;
}

std::vector<double> reconstruct(const std::vector<double>& displacements, std::int32_t pitch,
                                std::int64_t focalLength) {
    // The extra leading zero starts the sum and keeps the mean's divisor above zero even without
    // displacements. Displacements 2, 2 at 0.5 per pixel sum to 0, 1, 2 and leave as -1, 0, 1.
    std::vector<double> commands(displacements.size() + 1, 0.0);
    const double perPixel = static_cast<double>(pitch) / static_cast<double>(focalLength);
    for (std::size_t i = 0; i < displacements.size(); ++i) {
        commands[i + 1] = commands[i] + displacements[i] * perPixel;
    }
    // The measurements say nothing of the piston: the mirror takes none.
    double sum = 0.0;
    for (const double c : commands) {
        sum += c;
    }
    const double mean = sum / static_cast<double>(commands.size());
    for (double& c : commands) {
        c -= mean;
    }
    return commands;
}

std::int32_t valueAt(std::int32_t initial, const std::vector<LoopChange>& changes,
                     std::int64_t frame) {
    std::int32_t value = initial;
    for (const LoopChange& change : changes) {
        // Stopping here is right only because the frames rise; a change at `frame` itself already
        // counts.
        if (change.frame > frame) {
            break;
        }
        value = change.value;
    }
    return value;
}

LoopOptions loopAt(const LoopOptions& loop, std::int64_t frame) {
    LoopOptions at;
    at.closed = loop.closed;
    at.gain = valueAt(loop.gain, loop.gainChanges, frame);
    at.delay = valueAt(loop.delay, loop.delayChanges, frame);
    return at;
}

namespace {

std::vector<LoopChange> upTo(const std::vector<LoopChange>& changes, std::int64_t frame) {
    std::vector<LoopChange> kept;
    for (const LoopChange& change : changes) {
        if (change.frame <= frame) {
            kept.push_back(change);
        }
    }
    return kept;
}

}  // namespace

bool sameUpTo(const LoopOptions& a, const LoopOptions& b, std::int64_t frame) {
    return a.closed == b.closed && a.gain == b.gain && a.delay == b.delay &&
           upTo(a.gainChanges, frame) == upTo(b.gainChanges, frame) &&
           upTo(a.delayChanges, frame) == upTo(b.delayChanges, frame);
}

void changeFrom(std::int32_t initial, std::vector<LoopChange>& changes, std::int64_t frame,
                std::int32_t value) {
    // Erase before comparing: from 50 with changes to 30 at frame 5 and 40 at frame 9, asking for
    // 50 from frame 5 leaves an empty schedule.
    std::erase_if(changes, [frame](const LoopChange& c) { return c.frame >= frame; });
    if (valueAt(initial, changes, frame) != value) {
        changes.push_back({frame, value});
    }
}

LoopIntegrator::LoopIntegrator(std::int32_t lenslets, const LoopOptions& options,
                               std::int32_t misregistration)
    : options_(options) {
    mirror_.actuators.assign(static_cast<std::size_t>(lenslets) + 1, 0.0);
    mirror_.misregistration = misregistration;
}

void LoopIntegrator::advance(std::vector<double> reconstruction) {
    ++frame_;
    const LoopOptions now = loopAt(options_, frame_);
    const auto delay = static_cast<std::size_t>(now.delay);
    measured_.push_back(std::move(reconstruction));
    // Trimmed to the longest delay, not the current one, so that a later change to a longer delay
    // still finds its measurement.
    while (measured_.size() > static_cast<std::size_t>(kDelayRange.high)) {
        measured_.pop_front();
    }
    mirror_.clamped = 0;
    // With a delay of L frames the command for frame k + 1 uses frame k + 1 - L's
    // measurement; before the first one arrives the mirror holds still.
    if (static_cast<std::int64_t>(delay) > frame_) {
        return;
    }
    // The newest entry is frame k's, so a delay of 1 takes the last and 2 the one before; a delay
    // of 0 would index past the end.
    const std::vector<double>& applied = measured_[measured_.size() - delay];
    const double gain = now.gain / 100.0;
    const double stroke = static_cast<double>(kStroke);
    for (std::size_t j = 0; j < mirror_.actuators.size(); ++j) {
        double& a = mirror_.actuators[j];
        a += gain * applied[j];
        if (a > stroke || a < -stroke) {
            // The clamped value is what the next frame adds to, so no excess builds up beyond the
            // stroke.
            a = std::clamp(a, -stroke, stroke);
            ++mirror_.clamped;
        }
    }
}

}  // namespace sensor
