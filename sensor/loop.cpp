#include "sensor/loop.h"

#include <algorithm>

namespace sensor {

double piecewiseLinear(const std::vector<double>& values, std::int32_t pitch, std::int32_t row) {
    const std::int32_t last = static_cast<std::int32_t>(values.size()) - 1;
    const std::int32_t j = std::min(row / pitch, last);
    if (j >= last) {
        return values[static_cast<std::size_t>(last)];
    }
    const double t = static_cast<double>(row - j * pitch) / pitch;
    const double a = values[static_cast<std::size_t>(j)];
    const double b = values[static_cast<std::size_t>(j + 1)];
    return a + (b - a) * t;
}

std::vector<double> reconstruct(const std::vector<double>& displacements, std::int32_t pitch,
                                std::int64_t focalLength) {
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

LoopIntegrator::LoopIntegrator(std::int32_t lenslets, const LoopOptions& options,
                               std::int32_t misregistration)
    : gain_(options.gain / 100.0), delay_(static_cast<std::size_t>(options.delay)) {
    mirror_.actuators.assign(static_cast<std::size_t>(lenslets) + 1, 0.0);
    mirror_.misregistration = misregistration;
}

void LoopIntegrator::advance(std::vector<double> reconstruction) {
    waiting_.push_back(std::move(reconstruction));
    mirror_.clamped = 0;
    // With a delay of L frames the command for frame k + 1 uses frame k + 1 - L's
    // measurement; before the first one arrives the mirror holds still.
    if (waiting_.size() < delay_) {
        return;
    }
    const std::vector<double> applied = std::move(waiting_.front());
    waiting_.pop_front();
    const double stroke = static_cast<double>(kStroke);
    for (std::size_t j = 0; j < mirror_.actuators.size(); ++j) {
        double& a = mirror_.actuators[j];
        a += gain_ * applied[j];
        if (a > stroke || a < -stroke) {
            a = std::clamp(a, -stroke, stroke);
            ++mirror_.clamped;
        }
    }
}

}  // namespace sensor
