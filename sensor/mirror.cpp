#include "sensor/mirror.h"

#include <algorithm>

namespace sensor {

namespace {

// Positions are counted in hundredths of a row, so that every actuator's is a
// whole number.
constexpr std::int64_t kPerRow = 100;

std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

double MirrorShape::surfaceAt(std::int32_t pitch, std::int32_t row) const {
    const auto last = static_cast<std::int64_t>(actuators.size()) - 1;
    const std::int64_t span = kPerRow * pitch;  // one pitch
    const std::int64_t shift = static_cast<std::int64_t>(misregistration) * pitch;
    const std::int64_t levelFrom = std::max(last * span, last * span + shift);
    const std::int64_t y = std::min(kPerRow * row, levelFrom);
    // Between actuator k's position and the next one's only their two tents are
    // non-zero, and they make a straight line; beyond either end the tent falls to
    // zero as if an actuator at rest stood there.
    const std::int64_t k = floorDivide(y - shift, span);
    const auto value = [&](std::int64_t j) {
        return j < 0 || j > last ? 0.0 : actuators[static_cast<std::size_t>(j)];
    };
    const double a = value(k);
    const double b = value(k + 1);
    const double t = static_cast<double>(y - (k * span + shift)) / static_cast<double>(span);
    return a + (b - a) * t;
}

std::vector<double> MirrorShape::edges(std::int32_t pitch) const {
    std::vector<double> values(actuators.size());
    for (std::size_t j = 0; j < values.size(); ++j) {
        values[j] = surfaceAt(pitch, pitch * static_cast<std::int32_t>(j));
    }
    return values;
}

std::vector<double> MirrorShape::rows(std::int32_t pitch, std::int32_t height) const {
    std::vector<double> values(static_cast<std::size_t>(height) + 1);
    for (std::int32_t y = 0; y <= height; ++y) {
        values[static_cast<std::size_t>(y)] = surfaceAt(pitch, y);
    }
    return values;
}

std::int32_t MirrorShape::actuatorRow(std::int32_t pitch, std::size_t k) const {
    const std::int64_t position =
        (kPerRow * static_cast<std::int64_t>(k) + misregistration) * pitch;
    return static_cast<std::int32_t>(floorDivide(position + kPerRow / 2, kPerRow));
}

}  // namespace sensor
