#include "sensor/wavefront.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "sensor/elementary.h"

namespace sensor {

namespace {

// shape(u) H^4 at u = t / H, with t = 2y - H, by Horner's rule on c[k] t^k H^(4-k):
// integers, so W is exact.
std::int64_t scaledShape(const PolynomialShape& shape, std::int64_t t, std::int64_t h) {
    std::int64_t value = 0;
    std::int64_t hPower = 1;
    for (std::size_t k = shape.size(); k-- > 0;) {
        value = value * t + shape[k] * hPower;
        hPower *= h;
    }
    return value;
}

}  // namespace

std::string_view modeName(WavefrontMode mode) {
    return modeRule(mode).name;
}

std::optional<WavefrontMode> modeFromName(std::string_view name) {
    for (const ModeRule& rule : kModeRules) {
        if (rule.name == name) {
            return rule.mode;
        }
    }
    return std::nullopt;
}

bool usesAmplitude(WavefrontMode mode) {
    return modeRule(mode).amplitude;
}

bool isTurbulence(WavefrontMode mode) {
    return modeRule(mode).turbulence;
}

std::int32_t windOf(const WavefrontOptions& options) {
    const ModeRule& rule = modeRule(options.mode);
    return rule.drifts ? options.wind.value_or(rule.wind) : 0;
}

bool movesWithFrames(const WavefrontOptions& options) {
    return isTurbulence(options.mode) || windOf(options) != 0;
}

std::optional<double> disturbanceFrequency(const WavefrontOptions& options) {
    if (options.mode != WavefrontMode::Sinusoid) {
        return std::nullopt;
    }
    // V / T less the nearest whole number of cycles, exactly in integers first.
    const std::int64_t v = windOf(options);
    const std::int64_t t = options.period;
    const std::int64_t folded = v % t;
    return static_cast<double>(std::min(folded, t - folded)) / static_cast<double>(t);
}

BlindPeriods blindPeriods(std::int32_t pitch) {
    BlindPeriods blind;
    for (std::int32_t m = 1; pitch / m >= kPeriodRange.low; ++m) {
        if (pitch % m == 0) {
            blind.everyPhase.push_back(pitch / m);
        }
    }
    for (std::int32_t odd = 1; 2 * pitch / odd >= kPeriodRange.low; odd += 2) {
        if (2 * pitch % odd == 0 && 2 * pitch / odd <= kPeriodRange.high) {
            blind.zeroPhase.push_back(2 * pitch / odd);
        }
    }
    return blind;
}

bool sinusoidUnseen(const WavefrontOptions& options, std::int64_t frame, std::int32_t pitch) {
    const std::int64_t t = options.period;
    if (options.mode != WavefrontMode::Sinusoid || pitch <= 0) {
        return false;
    }
    if (pitch % t == 0) {
        return true;
    }
    if ((2 * pitch) % t != 0 || ((2 * pitch) / t) % 2 == 0) {
        return false;
    }
    // The frame's phase in units of 1 / T degree: phase T + 360 (K V mod T); blind
    // when it is a whole multiple of 180 degrees.
    const std::int64_t drift = (frame * windOf(options)) % t;
    return (options.phase * t + 360 * drift) % (180 * t) == 0;
}

std::int64_t roundedQuotient(std::int64_t a, std::int64_t b) {
    const std::int64_t twice = (a < 0 ? -a : a) * 2 + b;
    // A power-of-two divisor (the turbulence's fixed point) needs no division,
    // which a frame would otherwise make once per pixel row.
    const std::int64_t magnitude =
        (b & (b - 1)) == 0 ? twice >> std::countr_zero(static_cast<std::uint64_t>(2 * b))
                           : twice / (2 * b);
    return a < 0 ? -magnitude : magnitude;
}

WavefrontProfile polynomialProfile(WavefrontMode mode, std::int32_t amplitude,
                                   std::int32_t height) {
    // Heights up to 2048 keep A * shape * H^4 and the slope products within 64 bits.
    const std::int64_t h = height;
    WavefrontProfile profile;
    profile.denominator = h * h * h * h;
    profile.numerator.reserve(static_cast<std::size_t>(height) + 1);
    const PolynomialShape& shape = modeRule(mode).shape;
    const std::int64_t top = scaledShape(shape, -h, h);
    for (std::int64_t y = 0; y <= h; ++y) {
        profile.numerator.push_back(amplitude * (scaledShape(shape, 2 * y - h, h) - top));
    }
    return profile;
}

WavefrontProfile sinusoidProfile(std::int32_t amplitude, std::int32_t period, std::int32_t height,
                                 std::int32_t phaseDegrees, std::int64_t shift) {
    constexpr double kTwoPi = 6.28318530717958647693;
    const double phase = kTwoPi * static_cast<double>(phaseDegrees) / 360.0;
    // 2^40: |A| <= 60 keeps A 2^40 and f times a rise within 64 bits.
    constexpr std::int64_t kOne = std::int64_t{1} << 40;
    WavefrontProfile profile;
    profile.denominator = kOne;
    profile.numerator.reserve(static_cast<std::size_t>(height) + 1);
    for (std::int32_t y = 0; y <= height; ++y) {
        const double angle = kTwoPi * static_cast<double>((y + shift) % period) / period + phase;
        const double value = amplitude * sineCosine(angle).sine;
        profile.numerator.push_back(static_cast<std::int64_t>(std::round(value * kOne)));
    }
    // Relative to row 0, as every profile is: a piston, which no lenslet sees.
    const std::int64_t top = profile.numerator[0];
    for (std::int64_t& n : profile.numerator) {
        n -= top;
    }
    return profile;
}

WavefrontProfile sinusoidProfile(const WavefrontOptions& options, std::int64_t frame,
                                 std::int32_t height) {
    return sinusoidProfile(options.amplitude, options.period, height, options.phase,
                           frame * windOf(options));
}

}  // namespace sensor
