#include "sensor/elementary.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace sensor {

namespace {

// pi / 2 in three parts (Cody and Waite): the first two have trailing zero bits,
// so k times them is exact for the k a frame needs, and x - k pi / 2 loses nothing.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// ln 2 in two parts, the first with trailing zero bits, for the same reason.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kOneOverLn2 = 1.44269504088896338700e+00;

// c[0] - c[1] r2 + c[2] r2^2 - ...: Horner's rule from the highest term.
template <std::size_t N>
double alternating(const double (&c)[N], double r2) {
    double sum = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) {
        sum = sum * -r2 + c[i];
    }
    return sum;
}

// Taylor series on |r| <= pi / 4: the terms past r^3 and r^4, 1/n! each.
constexpr double kSineTail[] = {
    1.0 / 6.0,        1.0 / 120.0,        1.0 / 5040.0,         1.0 / 362880.0,
    1.0 / 39916800.0, 1.0 / 6227020800.0, 1.0 / 1307674368000.0};
constexpr double kCosineTail[] = {
    1.0 / 24.0,        1.0 / 720.0,         1.0 / 40320.0,         1.0 / 3628800.0,
    1.0 / 479001600.0, 1.0 / 87178291200.0, 1.0 / 20922789888000.0};

double sineSeries(double r) {
    const double r2 = r * r;
    return r - r * r2 * alternating(kSineTail, r2);
}

double cosineSeries(double r) {
    const double r2 = r * r;
    return 1.0 - 0.5 * r2 + r2 * r2 * alternating(kCosineTail, r2);
}

// e^r on |r| <= ln 2 / 2: the series to r^14 / 14!.
double exponentialSeries(double r) {
    // 1 + r (1 + r/2 (1 + r/3 (... (1 + r/14)))), innermost first.
    double sum = 1.0;
    for (int n = 14; n >= 1; --n) {
        sum = 1.0 + sum * r / n;
    }
    return sum;
}

// erf x = 2/sqrt(pi) e^(-x^2) (x + 2x^3/3 + 4x^5/15 + ...): every term positive,
// so the sum cancels nothing, and it has converged to the last bit once a term
// falls below 2^-60 of it (under 160 terms for the |x| < 6.4 used here).
// 1 / (2n + 1), each rounded once: a product per term instead of a division.
constexpr auto kOddReciprocals = [] {
    std::array<double, 160> table{};
    for (std::size_t n = 0; n < table.size(); ++n) {
        table[n] = 1.0 / static_cast<double>(2 * n + 1);
    }
    return table;
}();

double errorFunctionSeries(double x) {
    constexpr double kTwoOverSqrtPi = 1.12837916709551257390e+00;
    const double twoX2 = 2.0 * x * x;
    double term = x;
    double sum = x;
    for (std::size_t n = 1;
         n < kOddReciprocals.size() && std::fabs(term) > std::fabs(sum) * 0x1p-60; ++n) {
        term = term * twoX2 * kOddReciprocals[n];
        sum += term;
    }
    return kTwoOverSqrtPi * exponential(-x * x) * sum;
}

// ln m for m in [sqrt(1/2), sqrt(2)): 2 atanh z = 2 (z + z^3/3 + z^5/5 + ...) with
// z = (m - 1) / (m + 1), |z| < 0.172, so twelve terms reach the last bit.
double logarithmSeries(double m) {
    const double z = (m - 1.0) / (m + 1.0);
    const double z2 = z * z;
    double sum = kOddReciprocals[11];
    for (std::size_t n = 11; n-- > 0;) {
        sum = sum * z2 + kOddReciprocals[n];
    }
    return 2.0 * z * sum;
}

}  // namespace

double decimalLogarithm(double x) {
    if (!(x > 0.0)) {
        return -std::numeric_limits<double>::infinity();
    }
    if (x == std::numeric_limits<double>::infinity()) {
        return x;
    }
    // frexp only reads the exponent: exact, the same everywhere.
    int exponent = 0;
    double m = std::frexp(x, &exponent);  // in [1/2, 1)
    constexpr double kSqrtHalf = 7.07106781186547524401e-01;
    if (m < kSqrtHalf) {
        m *= 2.0;
        --exponent;
    }
    constexpr double kLog10OfE = 4.34294481903251827651e-01;
    const double e = exponent;
    return (e * kLn2High + (e * kLn2Low + logarithmSeries(m))) * kLog10OfE;
}

double normalDistribution(double z) {
    if (z < -9.0) {
        return 0.0;
    }
    if (z > 9.0) {
        return 1.0;
    }
    constexpr double kOneOverSqrt2 = 7.07106781186547524401e-01;
    return 0.5 + 0.5 * errorFunctionSeries(z * kOneOverSqrt2);
}

SineCosine sineCosine(double x) {
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
    const double s = sineSeries(r);
    const double c = cosineSeries(r);
    // The quadrant, from k mod 4 (k is a whole number well within 2^53).
    const auto quadrant = static_cast<long long>(k) & 3;
    switch (quadrant) {
        case 0:
            return {s, c};
        case 1:
            return {c, -s};
        case 2:
            return {-s, -c};
        default:
            return {-c, s};
    }
}

double exponential(double x) {
    if (x < -745.0) {
        return 0.0;
    }
    if (x > 709.0) {
        return std::numeric_limits<double>::infinity();
    }
    const double k = std::nearbyint(x * kOneOverLn2);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    // ldexp only moves the exponent: exact, the same everywhere.
    return std::ldexp(exponentialSeries(r), static_cast<int>(k));
}

}  // namespace sensor
