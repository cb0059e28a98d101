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
    std::int32_t amplitude = kAmplitudeRange.initial;  // A: tilt .. spherical, sinusoid
    std::int32_t dOverR0 = kDOverR0Range.initial;      // D / r0: turbulence
    // Rows the wavefront drifts up per frame: turbulence, sinusoid. Absent: the
    // mode's own (ModeRule::wind), so a sinusoid stands still unless told.
    std::optional<std::int32_t> wind = std::nullopt;
    std::int32_t period = kPeriodRange.initial;  // T: sinusoid
    std::int32_t phase = kPhaseRange.initial;    // degrees at row 0: sinusoid
    friend bool operator==(const WavefrontOptions&, const WavefrontOptions&) = default;
};

// The wind that moves the wavefront: the one given or the mode's own; 0 for a mode
// the wind does not move.
std::int32_t windOf(const WavefrontOptions& options);

// Whether frame K's wavefront differs from frame 0's: turbulence always (its screen
// is its own), a sinusoid when the wind blows.
bool movesWithFrames(const WavefrontOptions& options);

// A sinusoid drifting V rows per frame is a disturbance of V / T cycles per frame at
// every row; a frame samples it, so it is seen folded into 0 .. 0.5. Nothing for
// other modes.
std::optional<double> disturbanceFrequency(const WavefrontOptions& options);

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

// W(y) = A shape(u), u = 2y/H - 1, for the polynomial modes (flat .. spherical), the
// shape their rows give (ModeRule::shape: 0, u, 2u^2 - 1, 3u^3 - 2u, 6u^4 - 6u^2 + 1),
// computed without rounding; 0 for a mode with no shape.
WavefrontProfile polynomialProfile(WavefrontMode mode, std::int32_t amplitude, std::int32_t height);

// W(y) = A sin(2 pi (y + shift) / T + phase) for the sinusoid, the phase in degrees,
// less its value at row 0, in fixed point (a power-of-two denominator). The angle is taken from (y
// + shift) mod T, so rows a whole period apart hold exactly the same value, and a phase of 0 adds
// exactly nothing.
WavefrontProfile sinusoidProfile(std::int32_t amplitude, std::int32_t period, std::int32_t height,
                                 std::int32_t phaseDegrees = 0, std::int64_t shift = 0);

// The sinusoid of `options` as frame `frame` sees it: drifted up by frame x wind rows.
WavefrontProfile sinusoidProfile(const WavefrontOptions& options, std::int64_t frame,
                                 std::int32_t height);

// The sinusoid's periods a lenslet of pitch s cannot see. At T = s / m (m whole) both
// edges of every lenslet hold the same value whatever the phase: every mean slope is
// 0. At T = 2 s / (2m + 1) they hold opposite values, A sin(phase) apart in sign
// only: every slope is 0 when the phase puts the edges on the sinusoid's zeros (0 or
// 180 degrees) and largest at 90. Periods below kPeriodRange.low are left out.
struct BlindPeriods {
    std::vector<std::int32_t> everyPhase;  // s, s/2, ... longest first
    std::vector<std::int32_t> zeroPhase;   // 2s, 2s/3, ...
};
BlindPeriods blindPeriods(std::int32_t pitch);

// Whether frame `frame` of the sinusoid of `options` moves no spot on lenslets of this
// pitch: its period is blind at every phase, or blind at 0 and 180 degrees and the
// frame's phase (the set one plus the drift, 360 K V / T degrees) is one of those.
bool sinusoidUnseen(const WavefrontOptions& options, std::int64_t frame, std::int32_t pitch);

// a / b rounded to the nearest integer, halves away from zero; b > 0.
std::int64_t roundedQuotient(std::int64_t a, std::int64_t b);

}  // namespace sensor
