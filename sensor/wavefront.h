#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sensor {

// What the sensor looks at: random spot displacements, a known polynomial
// wavefront, or a frozen-flow cut through Kolmogorov turbulence.
enum class WavefrontMode { Random, Flat, Tilt, Defocus, Coma, Spherical, Turbulence };

inline constexpr WavefrontMode kAllModes[] = {WavefrontMode::Random,    WavefrontMode::Flat,
                                              WavefrontMode::Tilt,      WavefrontMode::Defocus,
                                              WavefrontMode::Coma,      WavefrontMode::Spherical,
                                              WavefrontMode::Turbulence};

// "random", "flat", "tilt", "defocus", "coma", "spherical", "turbulence".
std::string_view modeName(WavefrontMode mode);
std::optional<WavefrontMode> modeFromName(std::string_view name);

bool usesAmplitude(WavefrontMode mode);  // flat .. spherical
bool isTurbulence(WavefrontMode mode);

// Ranges and defaults of the wavefront's settings.
inline constexpr std::int32_t kMaxAmplitude = 60;  // |A|, picture pixels
inline constexpr std::int32_t kDefaultAmplitude = 10;
inline constexpr std::int32_t kMinDOverR0 = 1;
inline constexpr std::int32_t kMaxDOverR0 = 30;
inline constexpr std::int32_t kDefaultDOverR0 = 8;
inline constexpr std::int32_t kMaxWind = 40;  // pixels per frame
inline constexpr std::int32_t kDefaultWind = 4;
inline constexpr std::int64_t kMaxFrame = 100000;

// The wavefront's settings; each applies only to the modes named beside it.
struct WavefrontOptions {
    WavefrontMode mode = WavefrontMode::Random;
    std::int32_t amplitude = kDefaultAmplitude;  // A: flat .. spherical
    std::int32_t dOverR0 = kDefaultDOverR0;      // D / r0: turbulence
    std::int32_t wind = kDefaultWind;            // screen motion per frame: turbulence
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

// a / b rounded to the nearest integer, halves away from zero; b > 0.
std::int64_t roundedQuotient(std::int64_t a, std::int64_t b);

}  // namespace sensor
