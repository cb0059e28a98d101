#include "sensor/detector.h"

#include <algorithm>
#include <cmath>

#include "sensor/elementary.h"

namespace sensor {

std::uint64_t DetectorDraws::bits(int count) {
    if (left_ < count) {
        word_ = generator_.next64();
        left_ = 64;
    }
    const std::uint64_t out = word_ & ((std::uint64_t{1} << count) - 1);
    word_ >>= count;
    left_ -= count;
    return out;
}

double DetectorDraws::uniform() {
    return (static_cast<double>(bits(32)) + 0.5) * 0x1p-32;
}

double DetectorDraws::gaussian() {
    // Twelve 16-bit uniforms (k + 1/2) / 2^16 from three fresh words: their sum is
    // (K + 6) / 2^16 with K the sum of the twelve k, an integer, exact in a double.
    std::uint64_t total = 6;
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t word = generator_.next64();
        total += (word & 0xFFFF) + ((word >> 16) & 0xFFFF) + ((word >> 32) & 0xFFFF) + (word >> 48);
    }
    return static_cast<double>(total) * 0x1p-16 - 6.0;
}

std::int64_t DetectorDraws::poisson(double mean) {
    if (mean <= 0.0) {
        return 0;
    }
    if (mean >= kKnuthBelow) {
        const double k = std::floor(mean + std::sqrt(mean) * gaussian() + 0.5);
        return k < 0.0 ? 0 : static_cast<std::int64_t>(k);
    }
    const double limit = exponential(-mean);
    std::int64_t k = 0;
    double product = uniform();
    while (product > limit) {
        ++k;
        product *= uniform();
    }
    return k;
}

std::vector<double> spotImage(const LensletRows& rows, double centre, double photons, double fwhm) {
    const double sigma = fwhm / kFwhmPerSigma;
    std::vector<double> image;
    image.reserve(static_cast<std::size_t>(rows.bottom - rows.top));
    double above = normalDistribution((rows.top - 0.5 - centre) / sigma);
    for (std::int32_t row = rows.top; row < rows.bottom; ++row) {
        const double below = normalDistribution((row + 0.5 - centre) / sigma);
        // Two nearly equal values can differ by a rounding the wrong way.
        image.push_back(below > above ? photons * (below - above) : 0.0);
        above = below;
    }
    return image;
}

Detection readWindow(const LensletRows& rows, double centre, double photons,
                     const DetectorOptions& options, DetectorDraws& draws) {
    Detection d;
    const std::vector<double> expected =
        spotImage(rows, centre, photons, static_cast<double>(options.spotWidth));
    d.counts.reserve(expected.size());
    double weight = 0.0;
    double moment = 0.0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::int64_t detected = draws.poisson(expected[i]);
        d.photons += detected;
        double count = static_cast<double>(detected);
        if (options.readNoise > 0) {
            count += options.readNoise * draws.gaussian();
        }
        d.counts.push_back(count);
        weight += count;
        // Rows counted from the reference row: the centroid is the displacement itself.
        moment +=
            count * static_cast<double>(rows.top + static_cast<std::int32_t>(i) - rows.centre);
    }
    if (weight <= 0.0) {
        return d;
    }
    // Read noise can bring the sum near zero and the quotient anywhere; the sensor
    // still reports a place on its own window.
    const double first = rows.top - rows.centre - 0.5;
    const double last = rows.bottom - rows.centre - 0.5;
    d.centroid = std::clamp(moment / weight, first, last);
    return d;
}

bool insideWindow(const LensletRows& rows, double centre) {
    return centre >= rows.top - 0.5 && centre < rows.bottom - 0.5;
}

}  // namespace sensor
