/*
 * Reduces a column of phase values in pixels to single figures in one or two passes, converting to
 * radians by kPixelsPerRadian. Adding a constant to every row leaves them unchanged.
 */
#include "sensor/figures.h"

#include <cmath>

#include "sensor/elementary.h"
#include "sensor/turbulence.h"

namespace sensor {

// The vector must hold at least one row, since the mean divides by its size.
double rmsRadians(const std::vector<double>& pixels) {
    double sum = 0.0;
    for (const double p : pixels) {
        sum += p;
    }
    const double mean = sum / static_cast<double>(pixels.size());
    double squares = 0.0;
    for (const double p : pixels) {
        const double d = p - mean;
        squares += d * d;
    }
    return std::sqrt(squares / static_cast<double>(pixels.size())) / kPixelsPerRadian;
}

double strehlRatio(const std::vector<double>& pixels) {
    double re = 0.0;
    double im = 0.0;
    for (const double p : pixels) {
        const SineCosine sc = sineCosine(p / kPixelsPerRadian);
        re += sc.cosine;
        im += sc.sine;
    }
    const double n = static_cast<double>(pixels.size());
    re /= n;
    im /= n;
    // A constant phase only turns the vector (re, im), so its squared length needs no mean removed
    // first.
    return re * re + im * im;
}

double tiltRadians(const std::vector<double>& pixels) {
    const std::size_t n = pixels.size();
    if (n < 2) {
        return 0.0;
    }
    // u_i = (2 i - (n - 1)) / (n - 1) has mean 0: b = sum u_i phi_i / sum u_i^2.
    const double half = static_cast<double>(n - 1);
    // For pixels 0, 5, 10, u is -1, 0, 1: cross is 10, squares 2, the slope 5 pixels.
    double cross = 0.0;
    double squares = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = (2.0 * static_cast<double>(i) - half) / half;
        cross += u * pixels[i];
        squares += u * u;
    }
    return cross / squares / kPixelsPerRadian;
}

double marechalStrehl(double rmsRadians) {
    return exponential(-rmsRadians * rmsRadians);
}

}  // namespace sensor
