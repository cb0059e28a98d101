/*
 * Reduces a wavefront's rows to single numbers: its RMS in radians, its Strehl ratio from averaged
 * unit phasors, and a Strehl estimate from an RMS.
 */
#include "sensor/figures.h"

#include <cmath>

#include "sensor/elementary.h"
#include "sensor/turbulence.h"

namespace sensor {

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
        // Adding a constant to every phase only turns the mean phasor, so its squared length needs
        // no mean removed first.
        const SineCosine sc = sineCosine(p / kPixelsPerRadian);
        re += sc.cosine;
        im += sc.sine;
    }
    const double n = static_cast<double>(pixels.size());
    re /= n;
    im /= n;
    return re * re + im * im;
}

double marechalStrehl(double rmsRadians) {
    return exponential(-rmsRadians * rmsRadians);
}

}  // namespace sensor
