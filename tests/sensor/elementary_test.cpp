// Sine, cosine, exponential and decimal logarithm from basic operations, against known values and
// the C library (which may differ in the last bit, never by more than a few).
#include "sensor/elementary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "sensor/figures.h"

namespace sensor {
namespace {

TEST(Elementary, KnownValues) {
    using std::numbers::pi;
    struct Case {
        double x, sine, cosine;
    };
    for (const Case& c : {Case{0.0, 0.0, 1.0}, Case{pi / 6, 0.5, std::sqrt(3.0) / 2},
                          Case{pi / 2, 1.0, 0.0}, Case{-pi / 4, -std::sqrt(0.5), std::sqrt(0.5)},
                          Case{3 * pi, 0.0, -1.0}, Case{-200.5 * pi, -1.0, 0.0}}) {
        const SineCosine sc = sineCosine(c.x);
        EXPECT_NEAR(sc.sine, c.sine, 1e-15 * std::max(1.0, std::abs(c.x))) << c.x;
        EXPECT_NEAR(sc.cosine, c.cosine, 1e-15 * std::max(1.0, std::abs(c.x))) << c.x;
    }
    EXPECT_EQ(exponential(0.0), 1.0);
    EXPECT_NEAR(exponential(1.0), std::numbers::e, 5e-16);
    EXPECT_NEAR(exponential(-std::log(2.0) * 10), 1.0 / 1024, 1e-18);
    EXPECT_EQ(exponential(-800.0), 0.0);
}

// Within two units in the last place of the C library over the arguments a frame
// meets (phases of a few hundred radians, exponents down to -745).
TEST(Elementary, CloseToTheCLibraryEverywhere) {
    double worstSine = 0.0;
    double worstExp = 0.0;
    for (double x = -400.0; x < 400.0; x += 0.0173) {
        const SineCosine sc = sineCosine(x);
        worstSine = std::max(
            {worstSine, std::abs(sc.sine - std::sin(x)), std::abs(sc.cosine - std::cos(x))});
    }
    for (double x = -700.0; x < 700.0; x += 0.0131) {
        worstExp = std::max(worstExp, std::abs(exponential(x) / std::exp(x) - 1.0));
    }
    EXPECT_LE(worstSine, 2 * std::numeric_limits<double>::epsilon());
    EXPECT_LE(worstExp, 2 * std::numeric_limits<double>::epsilon());
}

// log10 within two units in the last place of the C library's from 1e-300 to
// 1e300, and at the powers of ten the plots' decades stand on.
TEST(Elementary, DecimalLogarithmCloseToTheCLibrary) {
    double worst = 0.0;
    for (double x = 1e-300; x < 1e300; x *= 1.0173) {
        const double ours = decimalLogarithm(x);
        const double theirs = std::log10(x);
        worst = std::max(worst, std::abs(ours - theirs) / std::max(1.0, std::abs(theirs)));
    }
    EXPECT_LE(worst, 2 * std::numeric_limits<double>::epsilon());
    for (int k = -20; k <= 20; ++k) {
        EXPECT_NEAR(decimalLogarithm(std::pow(10.0, k)), k, 4e-16 * std::max(1, std::abs(k))) << k;
    }
    EXPECT_EQ(decimalLogarithm(1.0), 0.0);
    EXPECT_EQ(decimalLogarithm(0.0), -std::numeric_limits<double>::infinity());
}

// A flat phase has S = 1; half the rows a radian ahead gives |(1 + e^i) / 2|^2 =
// (1 + cos 1) / 2; RMS in radians is twice the pixels (0.5 px per radian).
TEST(Figures, StrehlAndRmsOfKnownPhases) {
    EXPECT_DOUBLE_EQ(strehlRatio(std::vector<double>(9, 3.25)), 1.0);
    std::vector<double> step(10, 0.0);
    for (std::size_t i = 5; i < 10; ++i) {
        step[i] = 0.5;  // one radian
    }
    EXPECT_NEAR(strehlRatio(step), (1 + std::cos(1.0)) / 2, 1e-15);
    EXPECT_NEAR(rmsRadians(step), 0.5, 1e-15);  // +-0.5 rad about the mean
    EXPECT_NEAR(marechalStrehl(0.5), std::exp(-0.25), 1e-16);
}

}  // namespace
}  // namespace sensor
