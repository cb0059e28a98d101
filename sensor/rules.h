#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sensor {

// Every setting's range and starting value, and the wavefront modes with the
// settings each one uses: the one place the window, the exporter and the page
// take them from. `key` is the setting's name in a link and, after "--", on the
// exporter's command line. Invariant: low <= initial <= high.
struct Range {
    std::string_view key;
    std::int64_t low;
    std::int64_t high;
    std::int64_t initial;

    constexpr bool contains(std::int64_t value) const { return value >= low && value <= high; }
};

inline constexpr Range kLensletRange{"lenslets", 3, 64, 3};                // N
inline constexpr Range kNoiseRange{"noise", 0, 150, 70};                   // P
inline constexpr Range kSeedRange{"seed", 0, 4294967295, 0};               // any 32-bit seed
inline constexpr Range kDisplacementRange{"displacements", -240, 240, 0};  // each given d, px
inline constexpr Range kAmplitudeRange{"amplitude", -60, 60, 10};          // A, picture pixels
inline constexpr Range kDOverR0Range{"d-over-r0", 1, 30, 8};               // D / r0
inline constexpr Range kWindRange{"wind", 0, 40, 4};                       // screen rows per frame
inline constexpr Range kFrameRange{"frame", 0, 100000, 0};                 // K
inline constexpr Range kAnimationRange{"frames", 1, 1000, 1};         // frames in one animation
inline constexpr Range kGainRange{"gain", 0, 250, 50};                // loop gain, hundredths
inline constexpr Range kDelayRange{"delay", 1, 2, 1};                 // loop delay, frames
inline constexpr Range kExaggerationRange{"exaggeration", 1, 10, 1};  // curves drawn x K

// The loop gain moves in steps of 0.05.
inline constexpr std::int32_t kGainStep = 5;
// How far each mirror actuator can push, picture pixels of wavefront either way.
inline constexpr std::int32_t kStroke = 120;

// Every range above, in the order a reader would list them.
inline constexpr std::array kAllRanges = {kLensletRange,      kNoiseRange,     kSeedRange,
                                          kDisplacementRange, kAmplitudeRange, kDOverR0Range,
                                          kWindRange,         kFrameRange,     kAnimationRange,
                                          kGainRange,         kDelayRange,     kExaggerationRange};

// What the sensor looks at: random spot displacements, a known polynomial
// wavefront, or a frozen-flow cut through Kolmogorov turbulence. The order is
// the order every edition lists them in.
enum class WavefrontMode { Random, Flat, Tilt, Defocus, Coma, Spherical, Turbulence };

// One mode: its name in links and on the command line, the settings it uses, and
// how much its curves are exaggerated unless the user says otherwise (so that
// they show at the mode's default settings).
struct ModeRule {
    WavefrontMode mode;
    std::string_view name;
    bool amplitude;   // A shapes it (a flat wavefront is flat at any amplitude)
    bool turbulence;  // D / r0 and the wind shape it
    bool wavefront;   // it has a wavefront: the curves, the loop and the exaggeration apply
    std::int32_t exaggeration;
};

inline constexpr std::array kModeRules = {
    ModeRule{WavefrontMode::Random, "random", false, false, false, 1},
    ModeRule{WavefrontMode::Flat, "flat", false, false, true, 1},
    ModeRule{WavefrontMode::Tilt, "tilt", true, false, true, 1},
    ModeRule{WavefrontMode::Defocus, "defocus", true, false, true, 1},
    ModeRule{WavefrontMode::Coma, "coma", true, false, true, 2},
    ModeRule{WavefrontMode::Spherical, "spherical", true, false, true, 2},
    ModeRule{WavefrontMode::Turbulence, "turbulence", false, true, true, 3},
};

constexpr const ModeRule& modeRule(WavefrontMode mode) {
    return kModeRules[static_cast<std::size_t>(mode)];
}

// The ranges and the modes (with their French labels and explanations) as one
// JSON object, for the page: {"ranges": {"lenslets": {"low": 3, "high": 64,
// "initial": 3}, ...}, "gainStep": 5, "modes": [{"name": "random", "label": "Aléatoire",
// "explanation": "...", "amplitude": false, "turbulence": false}, ...]}.
std::string rulesJson();

}  // namespace sensor
