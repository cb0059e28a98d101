#pragma once

// The mean of a sample and its standard error, for the tests that hold a
// statistic to its law within a few standard errors of the sample's own spread.

#include <cmath>
#include <vector>

namespace sensor {

struct Estimate {
    double mean = 0.0;
    double standardError = 0.0;
};

inline Estimate estimate(const std::vector<double>& sample) {
    double sum = 0.0;
    double squares = 0.0;
    for (const double v : sample) {
        sum += v;
        squares += v * v;
    }
    const double n = static_cast<double>(sample.size());
    const double mean = sum / n;
    return {mean, std::sqrt((squares / n - mean * mean) / n)};
}

}  // namespace sensor
