#include "sensor/turbulence.h"

#include <cmath>

namespace sensor {

namespace {

// Kolmogorov's 6.88 (r / r0)^(5/3) rad^2, with r and r0 in rows and r0 = H.
constexpr double kStructureConstant = 6.88;

double fiveThirds(double x) {
    return x * cubeRoot(x * x);
}

// Covariance of two increments k rows apart, for a structure function r^(5/3):
// half the second difference of |k|^(5/3).
std::vector<double> incrementCovariance(std::int32_t count) {
    std::vector<double> gamma(static_cast<std::size_t>(count) + 1);
    for (std::int32_t k = 0; k <= count; ++k) {
        const double before = fiveThirds(std::abs(k - 1));
        gamma[k] = 0.5 * (fiveThirds(k + 1) - 2.0 * fiveThirds(k) + before);
    }
    return gamma;
}

// sum of coefficient[j] * value[j], j = 0 .. n - 1, in eight interleaved partial
// sums combined in a fixed order: fast, and the same on every processor.
double dot(const double* coefficient, const double* value, std::size_t n) {
    double partial[8] = {};
    std::size_t j = 0;
    for (; j + 8 <= n; j += 8) {
        for (std::size_t lane = 0; lane < 8; ++lane) {
            partial[lane] += coefficient[j + lane] * value[j + lane];
        }
    }
    for (std::size_t lane = 0; j < n; ++j, ++lane) {
        partial[lane] += coefficient[j] * value[j];
    }
    return ((partial[0] + partial[1]) + (partial[2] + partial[3])) +
           ((partial[4] + partial[5]) + (partial[6] + partial[7]));
}

// One Durbin-Levinson step: from the order n - 1 predictor phi[0 .. n - 2] (phi[j]
// weighs the increment j + 1 back) and its error variance, the order n one.
double levinsonStep(std::vector<double>& phi, std::vector<double>& scratch,
                    const std::vector<double>& gamma, std::size_t n, double variance) {
    double acc = gamma[n];
    for (std::size_t j = 1; j < n; ++j) {
        acc -= phi[j - 1] * gamma[n - j];
    }
    const double reflection = acc / variance;
    scratch.assign(phi.begin(), phi.begin() + static_cast<std::ptrdiff_t>(n - 1));
    for (std::size_t j = 1; j < n; ++j) {
        phi[j - 1] = scratch[j - 1] - reflection * scratch[n - j - 1];
    }
    phi[n - 1] = reflection;
    return variance * (1.0 - reflection * reflection);
}

}  // namespace

double cubeRoot(double x) {
    if (x <= 0.0) {
        return 0.0;
    }
    int exponent = 0;
    std::frexp(x, &exponent);  // exact: x = m * 2^exponent, 0.5 <= m < 1
    const int third = (exponent >= 0 ? exponent : exponent - 2) / 3;
    // mantissa * 2^(exponent - 3 * third) lies in [0.5, 4): its root in [0.79, 1.59).
    double y = std::ldexp(1.0, third);
    for (int i = 0; i < 12; ++i) {
        y = (2.0 * y + x / (y * y)) / 3.0;
    }
    return y;
}

TurbulenceScreen::TurbulenceScreen(std::uint32_t seed, std::int32_t height)
    : seed_(seed), height_(height), scale_(std::sqrt(kStructureConstant / fiveThirds(height))) {
    restart();
}

void TurbulenceScreen::restart() {
    // Its own stream, apart from the picks that use the same seed.
    std::seed_seq sequence{seed_, 0x54757262u};
    generator_.seed(sequence);
    position_ = 0;
    oldest_ = 0;

    const auto n = static_cast<std::size_t>(height_);
    const std::vector<double> gamma = incrementCovariance(height_);
    std::vector<double> phi(n, 0.0);  // newest increment first
    std::vector<double> scratch;
    window_.assign(2 * n, 0.0);

    // Increment m given the m before it, exactly, for m = 0 .. H - 1; then the
    // order-H predictor that every later increment uses.
    double variance = gamma[0];
    std::vector<double> history;  // newest first
    for (std::size_t m = 0; m < n; ++m) {
        if (m > 0) {
            variance = levinsonStep(phi, scratch, gamma, m, variance);
        }
        const double value =
            dot(phi.data(), history.data(), m) + std::sqrt(variance) * gaussian(generator_);
        history.insert(history.begin(), value);
        window_[m] = value;
        window_[m + n] = value;
    }
    innovation_ = std::sqrt(levinsonStep(phi, scratch, gamma, n, variance));
    predictor_.assign(phi.rbegin(), phi.rend());
}

void TurbulenceScreen::extend() {
    const auto n = static_cast<std::size_t>(height_);
    const double value =
        dot(predictor_.data(), &window_[oldest_], n) + innovation_ * gaussian(generator_);
    window_[oldest_] = value;
    window_[oldest_ + n] = value;
    oldest_ = (oldest_ + 1) % n;
    ++position_;
}

void TurbulenceScreen::moveTo(std::int64_t position) {
    if (position < position_) {
        restart();
    }
    while (position_ < position) {
        extend();
    }
}

std::vector<double> TurbulenceScreen::phase() const {
    const double scale = scale_;
    const auto n = static_cast<std::size_t>(height_);
    std::vector<double> phase(n + 1, 0.0);
    for (std::size_t y = 1; y <= n; ++y) {
        phase[y] = phase[y - 1] + scale * window_[oldest_ + y - 1];
    }
    return phase;
}

WavefrontProfile TurbulenceScreen::profile(std::int32_t dOverR0, std::int32_t every) const {
    // (D / r0)^(5/6) = x / x^(1/6), the root by basic operations, once per strength.
    if (dOverR0 != strengthOf_) {
        const double x = dOverR0;
        strength_ = x / std::sqrt(cubeRoot(x));
        strengthOf_ = dOverR0;
    }
    constexpr double kScale = 0x1p20;
    const auto n = static_cast<std::size_t>(height_);
    const auto step = static_cast<std::size_t>(every);
    WavefrontProfile profile;
    profile.denominator = static_cast<std::int64_t>(kScale);
    profile.numerator.resize(n + 1);
    // The phase as phase() sums it, row by row from 0; the rows asked for rounded.
    double radians = 0.0;
    std::size_t next = 0;  // the next row to round
    for (std::size_t y = 0;; ++y) {
        if (y == next) {
            // rint rounds in the current mode, to nearest, ties to even, as one instruction.
            profile.numerator[y] = static_cast<std::int64_t>(
                std::rint(radians * strength_ * kPixelsPerRadian * kScale));
            next += step;
        }
        if (y == n) {
            break;
        }
        radians = radians + scale_ * window_[oldest_ + y];
    }
    return profile;
}

}  // namespace sensor
