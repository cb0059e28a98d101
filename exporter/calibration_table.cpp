#include "exporter/calibration_table.h"

#include <array>
#include <charconv>

namespace exporter {

namespace {

std::string shortest(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

}  // namespace

std::string calibrationTable(const sensor::Calibration& calibration) {
    const sensor::Matrix& m = calibration.interaction;
    std::string text = "lenslet";
    for (std::int32_t k = 0; k < m.cols; ++k) {
        text += ",actuator_" + std::to_string(k);
    }
    text += '\n';
    for (std::int32_t i = 0; i < m.rows; ++i) {
        text += std::to_string(i + 1);
        for (std::int32_t k = 0; k < m.cols; ++k) {
            text += ',' + shortest(m(i, k));
        }
        text += '\n';
    }
    return text;
}

}  // namespace exporter
