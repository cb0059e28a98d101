#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "sensor/rules.h"

namespace sensor {

// "random", "flat", "tilt", "defocus", "coma", "spherical", "turbulence", "sinusoid".
std::string_view modeName(WavefrontMode mode);
std::optional<WavefrontMode> modeFromName(std::string_view name);

bool usesAmplitude(WavefrontMode mode);  // tilt .. spherical
bool isTurbulence(WavefrontMode mode);

// The wavefront's settings; each applies only to the modes named beside it.
struct WavefrontOptions {
    WavefrontMode mode = WavefrontMode::Random;
    std::int32_t amplitude = kAmplitudeRange.initial;  // A: tilt .. spherical
    std::int32_t dOverR0 = kDOverR0Range.initial;      // D / r0: turbulence
    std::int32_t wind = kWindRange.initial;            // screen motion per frame: turbulence
    std::int32_t period = kPeriodRange.initial;        // T: sinusoid
    friend bool operator==(const WavefrontOptions&, const WavefrontOptions&) = default;
};

// The true wavefront W(y) - W(0) at the pixel rows y = 0 .. H, in picture pixels,
// held exactly as numerator[y] / denominator. Invariant: denominator > 0,
// numerator.size() == H + 1, numerator[0] == 0.
struct WavefrontProfile {
    std::int64_t denominator = 1;
    std::vector<std::int64_t> numerator;

    double at(std::int32_t row) const {
        return static_cast<double>(numerator[row]) / static_cast<double>(denominator);
    }
};

// W(y) = A shape(u), u = 2y/H - 1, for the polynomial modes (flat .. spherical):
// shapes 0, u, 2u^2 - 1, 3u^3 - 2u, 6u^4 - 6u^2 + 1, computed without rounding.
WavefrontProfile polynomialProfile(WavefrontMode mode, std::int32_t amplitude, std::int32_t height);

// W(y) = A sin(2 pi y / T) for the sinusoid, in fixed point (a power-of-two
// denominator). The phase is taken from y mod T, so rows a whole period apart
// hold exactly the same value.
WavefrontProfile sinusoidProfile(std::int32_t amplitude, std::int32_t period, std::int32_t height);

// a / b rounded to the nearest integer, halves away from zero; b > 0.
std::int64_t roundedQuotient(std::int64_t a, std::int64_t b);

}  // namespace sensor
