#include "sensor/detector.h"

#include <cmath>

#include "sensor/elementary.h"

namespace sensor {

double DetectorDraws::uniform() {
    // (k + 1/2) / 2^32: exact in a double, strictly inside (0, 1).
    return (static_cast<double>(generator_()) + 0.5) * 0x1p-32;
}

double DetectorDraws::gaussian() {
    double sum = 0.0;
    for (int i = 0; i < 12; ++i) {
        sum += uniform();
    }
    return sum - 6.0;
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
    d.expected = spotImage(rows, centre, photons, static_cast<double>(options.spotWidth));
    d.counts.reserve(d.expected.size());
    double weight = 0.0;
    double moment = 0.0;
    for (std::size_t i = 0; i < d.expected.size(); ++i) {
        const std::int64_t detected = draws.poisson(d.expected[i]);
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
    d.centroid = weight > 0.0 ? moment / weight : 0.0;
    return d;
}

bool insideWindow(const LensletRows& rows, double centre) {
    return centre >= rows.top - 0.5 && centre < rows.bottom - 0.5;
}

}  // namespace sensor
