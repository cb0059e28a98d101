#include "sensor/detector.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "sensor/elementary.h"
#include "sensor/turbulence.h"

namespace sensor {

namespace {

// Past 6 sigma a window's pixel gets under 1e-9 of the light: none is drawn there.
constexpr double kSpotReach = 6.0;

// The normal distribution function on -6 .. 6 from a table every 1/64 and its
// Taylor series about the nearest entry, to the fifth power of the step (|h| <=
// 1/128: the first term left out is under 1e-16): a window's pixels need a dozen
// values a lenslet, and the series in normalDistribution takes a hundred terms near
// the edges. Built once from normalDistribution and exponential, so the same on
// every processor. Invariant: cdf[k] and pdf[k] are at z = (k - kSteps) / 64.
class NormalTable {
public:
    NormalTable() {
        constexpr double kOneOverSqrtTwoPi = 0.398942280401432677940;
        for (int k = 0; k <= 2 * kSteps; ++k) {
            const double z = static_cast<double>(k - kSteps) / kPerUnit;
            cdf_[static_cast<std::size_t>(k)] = normalDistribution(z);
            pdf_[static_cast<std::size_t>(k)] = kOneOverSqrtTwoPi * exponential(-0.5 * z * z);
        }
    }

    // P(Z <= z), 0 below -6 and 1 above 6.
    double operator()(double z) const {
        if (z <= -kReach) {
            return 0.0;
        }
        if (z >= kReach) {
            return 1.0;
        }
        const double k = std::nearbyint(z * kPerUnit);
        const double a = k / kPerUnit;
        const double h = z - a;
        const auto i = static_cast<std::size_t>(k + kSteps);
        const double a2 = a * a;
        // h + (-a) h^2/2 + (a^2 - 1) h^3/6 + (3a - a^3) h^4/24 + (a^4 - 6a^2 + 3) h^5/120.
        const double series =
            h * (1.0 + h * (-0.5 * a +
                            h * ((a2 - 1.0) / 6.0 + h * ((3.0 - a2) * a / 24.0 +
                                                         h * ((a2 - 6.0) * a2 + 3.0) / 120.0))));
        return cdf_[i] + pdf_[i] * series;
    }

private:
    static constexpr double kReach = kSpotReach;
    static constexpr double kPerUnit = 64.0;
    static constexpr int kSteps = 6 * 64;
    std::array<double, 2 * kSteps + 1> cdf_{};
    std::array<double, 2 * kSteps + 1> pdf_{};
};

const NormalTable& normalTable() {
    static const NormalTable table;
    return table;
}

// e^(-m) for 0 <= m < kExactBelow, as the Poisson draw's inversion needs it for every pixel
// with a little light: e^(-k/8) from a table times e^(-r), 0 <= r < 1/8, by its
// series to r^9 (the first term left out is under 3e-16 of it). Built once from
// exponential, so the same on every processor.
class SmallExponential {
public:
    SmallExponential() {
        for (std::size_t k = 0; k < whole_.size(); ++k) {
            whole_[k] = exponential(-static_cast<double>(k) / kPerUnit);
        }
    }

    double operator()(double m) const {
        const double k = std::floor(m * kPerUnit);
        const double r = m - k / kPerUnit;
        // 1 - r (1 - r/2 (1 - r/3 (... (1 - r/9)))), with the reciprocals exact enough.
        double sum = 1.0;
        for (std::size_t n = kReciprocals.size(); n-- > 0;) {
            sum = 1.0 - r * kReciprocals[n] * sum;
        }
        return whole_[static_cast<std::size_t>(k)] * sum;
    }

private:
    static constexpr double kPerUnit = 8.0;
    static constexpr std::array<double, 9> kReciprocals = {
        1.0, 1.0 / 2, 1.0 / 3, 1.0 / 4, 1.0 / 5, 1.0 / 6, 1.0 / 7, 1.0 / 8, 1.0 / 9};
    std::array<double, static_cast<std::size_t>(DetectorDraws::kExactBelow * 8) + 1> whole_{};
};

// 1 / k for the Poisson walk: k! grows past any mean below kExactBelow long before.
constexpr std::int64_t kLongestWalk = 80;
constexpr auto kReciprocals = [] {
    std::array<double, kLongestWalk + 1> table{};
    for (std::size_t k = 1; k < table.size(); ++k) {
        table[k] = 1.0 / static_cast<double>(k);
    }
    return table;
}();

const SmallExponential& smallExponential() {
    static const SmallExponential table;
    return table;
}

}  // namespace

double spotSigmaPixels(std::int32_t spotFactor, double pitchOverR0) {
    const double diffraction = kDiffractionSigma * spotFactor;
    return kPixelsPerDiffraction * std::max(diffraction, kSeeingSigma * pitchOverR0);
}

double picturePixelsPerDetectorPixel(std::int32_t pitch, std::int64_t focalLength) {
    return static_cast<double>(focalLength) * (kRadiansPerPixel * kPixelsPerRadian) / pitch;
}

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
    // Eight 16-bit uniforms (k + 1/2) / 2^16 from four fresh words, one Philox block's
    // worth: their sum is (K + 4) / 2^16 with K the sum of the eight k, an integer,
    // exact in a double; less its mean 4 and times sqrt(12 / 8) it has variance 1.
    constexpr double kUnitVariance = 1.22474487139158904910;  // sqrt(3 / 2)
    std::uint64_t total = 4;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t word = generator_();
        total += (word & 0xFFFF) + (word >> 16);
    }
    return (static_cast<double>(total) * 0x1p-16 - 4.0) * kUnitVariance;
}

std::int64_t DetectorDraws::poisson(double mean) {
    if (mean <= 0.0) {
        return 0;
    }
    if (mean >= kExactBelow) {
        const double k = std::floor(mean + std::sqrt(mean) * gaussian() + 0.5);
        return k < 0.0 ? 0 : static_cast<std::int64_t>(k);
    }
    // Inversion: the first k whose distribution function passes one uniform, the
    // terms e^(-m) m^k / k! built by products. Rounding can leave the sum a hair below
    // 1: the walk stops where the terms no longer add anything.
    const double u = uniform();
    double term = smallExponential()(mean);
    double total = term;
    std::int64_t k = 0;
    while (u > total && k < kLongestWalk) {
        ++k;
        term *= mean * kReciprocals[static_cast<std::size_t>(k)];
        total += term;
    }
    return k;
}

std::vector<double> spotImage(std::int32_t window, double position, double sigma, double photons) {
    std::vector<double> image(static_cast<std::size_t>(window), 0.0);
    const double half = 0.5 * window;
    // Pixel j spans j - M/2 .. j + 1 - M/2: only those within reach of the centre.
    const double first = std::max(0.0, std::floor(position - kSpotReach * sigma + half));
    const double last =
        std::min(static_cast<double>(window), std::ceil(position + kSpotReach * sigma + half));
    if (first >= last) {
        return image;
    }
    const NormalTable& cdf = normalTable();
    double above = cdf((first - half - position) / sigma);
    for (auto j = static_cast<std::size_t>(first); j < static_cast<std::size_t>(last); ++j) {
        const double below = cdf((static_cast<double>(j) + 1.0 - half - position) / sigma);
        // Two nearly equal values can differ by a rounding the wrong way.
        image[j] = below > above ? photons * (below - above) : 0.0;
        above = below;
    }
    return image;
}

Detection readWindow(const DetectorOptions& options, double position, double sigma, double photons,
                     DetectorDraws& draws) {
    Detection d;
    d.sigma = sigma;
    d.position = position;
    // The expected counts, then each replaced by what was read.
    d.counts = spotImage(options.window, position, sigma, photons);
    const double centre = 0.5 * (options.window - 1);
    double weight = 0.0;
    double moment = 0.0;
    for (std::size_t j = 0; j < d.counts.size(); ++j) {
        const std::int64_t detected = d.counts[j] > 0.0 ? draws.poisson(d.counts[j]) : 0;
        d.photons += detected;
        double count = static_cast<double>(detected);
        if (options.readNoise > 0) {
            count += options.readNoise * draws.gaussian();
        }
        d.counts[j] = count;
        weight += count;
        moment += count * (static_cast<double>(j) - centre);
    }
    if (weight <= 0.0) {
        return d;
    }
    // Read noise can bring the sum near zero and the quotient anywhere; the sensor
    // still reports a place on its own window.
    const double half = 0.5 * options.window;
    d.centroid = std::clamp(moment / weight, -half, half);
    return d;
}

bool insideWindow(std::int32_t window, double position) {
    return position >= -0.5 * window && position < 0.5 * window;
}

}  // namespace sensor
