#pragma once

#include <array>
#include <charconv>
#include <string>

namespace exporter {

// A number as the exporter's files and messages write it: to_chars ignores the
// locale, so the point stays a point whatever LC_NUMERIC says.
inline std::string plainNumber(double value, std::chars_format format, int precision) {
    std::array<char, 64> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

// The shortest decimal that reads back to the same double, likewise.
inline std::string plainNumber(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

}  // namespace exporter
