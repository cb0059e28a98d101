#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace sensor {

// Every setting's range and starting value, and the wavefront modes with the
// settings each one uses: the one place the window, the exporter and the page
// take them from. `key` is the setting's name in a link and, after "--", on the
// exporter's command line, unless `option` names it there. Invariant: low <=
// initial <= high.
struct Range {
    std::string_view key;
    std::int64_t low;
    std::int64_t high;
    std::int64_t initial;
    std::string_view option = {};

    constexpr bool contains(std::int64_t value) const { return value >= low && value <= high; }
    constexpr std::string_view optionName() const { return option.empty() ? key : option; }
};

inline constexpr Range kLensletRange{"lenslets", 3, 64, 3};                // N
inline constexpr Range kNoiseRange{"noise", 0, 150, 70};                   // P
inline constexpr Range kSeedRange{"seed", 0, 4294967295, 0};               // any 32-bit seed
inline constexpr Range kDisplacementRange{"displacements", -240, 240, 0};  // each given d, px
inline constexpr Range kAmplitudeRange{"amplitude", -60, 60, 10};          // A, picture pixels
inline constexpr Range kDOverR0Range{"d-over-r0", 1, 30, 8};               // D / r0
inline constexpr Range kWindRange{"wind", 0, 40, 4};  // rows per frame; each mode's own default
inline constexpr Range kFrameRange{"frame", 0, 100000, 0};            // K
inline constexpr Range kAnimationRange{"frames", 1, 1000, 1};         // frames in one animation
inline constexpr Range kGainRange{"gain", 0, 250, 50};                // loop gain, hundredths
inline constexpr Range kDelayRange{"delay", 1, 2, 1};                 // loop delay, frames
inline constexpr Range kExaggerationRange{"exaggeration", 1, 10, 1};  // curves drawn x K
inline constexpr Range kPeriodRange{"period", 8, 480, 96};            // T of the sinusoid, rows
inline constexpr Range kPhaseRange{"phase", 0, 359, 0};               // the sinusoid's, degrees
// The detector: photo-electrons per frame over the whole aperture (a 1-2-5 ladder),
// read noise per pixel in electrons, the spot's width in diffraction widths (1: a
// perfect lenslet), and each lenslet's window in detector pixels.
inline constexpr Range kPhotonRange{"photons", 10, 1000000, 10000};
inline constexpr Range kReadNoiseRange{"read-noise", 0, 20, 0};
inline constexpr Range kSpotFactorRange{"spot", 1, 8, 1, "spot-factor"};
inline constexpr Range kWindowRange{"window", 4, 32, 16, "window-pixels"};
// The mirror's calibration: the actuator grid's shift along the cut in hundredths
// of the pitch (a multiple of kMisregistrationStep); the push, as the share of its
// window (per cent of the pitch) it moves a spot by on a registered mirror; the
// singular modes a measured reconstructor keeps (above N, all N).
inline constexpr Range kMisregistrationRange{"misregistration", -90, 90, 0};
inline constexpr Range kPushRange{"push", 5, 100, 25};
inline constexpr Range kModesRange{"modes", 1, 64, 64};

// The photon counts a detector setting takes: 10, 20, 50, 100, ... 1,000,000.
inline constexpr std::array<std::int64_t, 16> kPhotonLadder = {
    10,   20,    50,    100,   200,    500,    1000,   2000,
    5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000};
constexpr bool onPhotonLadder(std::int64_t photons) {
    for (const std::int64_t rung : kPhotonLadder) {
        if (rung == photons) {
            return true;
        }
    }
    return false;
}

// The loop gain moves in steps of 0.05.
inline constexpr std::int32_t kGainStep = 5;
// The misregistration moves in steps of 0.05 of the pitch.
inline constexpr std::int32_t kMisregistrationStep = 5;
// How far each mirror actuator can push, picture pixels of wavefront either way.
inline constexpr std::int32_t kStroke = 120;

// Every range above, in the order a reader would list them.
inline constexpr std::array kAllRanges = {
    kLensletRange,   kNoiseRange,        kSeedRange,   kDisplacementRange,    kAmplitudeRange,
    kDOverR0Range,   kWindRange,         kFrameRange,  kAnimationRange,       kGainRange,
    kDelayRange,     kExaggerationRange, kPeriodRange, kPhaseRange,           kPhotonRange,
    kReadNoiseRange, kSpotFactorRange,   kWindowRange, kMisregistrationRange, kPushRange,
    kModesRange};

// Where a spot's displacement noise comes from: the uniform pick of the random
// mode, or a detector (photon and read noise, then a centroid). Its name in a link
// ("source=") and on the command line ("--noise-source").
enum class NoiseSource { Uniform, Photons };
inline constexpr std::string_view kNoiseSourceKey = "source";
inline constexpr std::string_view kNoiseSourceOption = "noise-source";
inline constexpr std::array<std::string_view, 2> kNoiseSourceNames = {"uniform", "photons"};
constexpr std::string_view noiseSourceName(NoiseSource source) {
    return kNoiseSourceNames[static_cast<std::size_t>(source)];
}

// How the pictures are coloured (sensor/palette.h): the classic colours (the
// default), a light field for projectors, or colours told apart by every colour
// vision. Its name in a link ("palette=") and on the command line ("--palette").
enum class Palette { Classic, Projector, ColourBlind };
inline constexpr std::string_view kPaletteKey = "palette";
inline constexpr std::array<std::string_view, 3> kPaletteNames = {"classic", "projector",
                                                                  "colour-blind"};
constexpr std::string_view paletteName(Palette palette) {
    return kPaletteNames[static_cast<std::size_t>(palette)];
}
constexpr std::optional<Palette> paletteFromName(std::string_view name) {
    for (std::size_t i = 0; i < kPaletteNames.size(); ++i) {
        if (kPaletteNames[i] == name) {
            return static_cast<Palette>(i);
        }
    }
    return std::nullopt;
}

// What turns the loop's measurements into actuator commands: the least-squares
// formula for a registered mirror, or the pseudo-inverse of the interaction matrix
// measured on the mirror as it is. Its name in a link and on the command line.
enum class Reconstructor { Ideal, Measured };
inline constexpr std::string_view kReconstructorKey = "reconstructor";
inline constexpr std::array<std::string_view, 2> kReconstructorNames = {"ideal", "measured"};
constexpr std::string_view reconstructorName(Reconstructor reconstructor) {
    return kReconstructorNames[static_cast<std::size_t>(reconstructor)];
}

// What the sensor looks at: random spot displacements, a known polynomial
// wavefront, or a frozen-flow cut through Kolmogorov turbulence. The order is
// the order every edition lists them in.
enum class WavefrontMode { Random, Flat, Tilt, Defocus, Coma, Spherical, Turbulence, Sinusoid };

// One mode: its name in links and on the command line, the settings it uses, and
// how much its curves are exaggerated unless the user says otherwise (so that
// they show at the mode's default settings).
struct ModeRule {
    WavefrontMode mode;
    std::string_view name;
    bool amplitude;     // A shapes it (a flat wavefront is flat at any amplitude)
    bool turbulence;    // D / r0 and the wind shape it
    bool wavefront;     // it has a wavefront: the curves, the loop, the exaggeration and
                        // the detector apply
    bool period;        // T and the phase shape it
    bool drifts;        // the wind moves it, so many rows per frame
    std::int32_t wind;  // the wind unless the request gives one: the turbulence's
                        // kWindRange.initial, a still sinusoid's 0
    std::int32_t exaggeration;
};

inline constexpr std::array kModeRules = {
    ModeRule{WavefrontMode::Random, "random", false, false, false, false, false, 0, 1},
    ModeRule{WavefrontMode::Flat, "flat", false, false, true, false, false, 0, 1},
    ModeRule{WavefrontMode::Tilt, "tilt", true, false, true, false, false, 0, 1},
    ModeRule{WavefrontMode::Defocus, "defocus", true, false, true, false, false, 0, 1},
    ModeRule{WavefrontMode::Coma, "coma", true, false, true, false, false, 0, 2},
    ModeRule{WavefrontMode::Spherical, "spherical", true, false, true, false, false, 0, 2},
    ModeRule{WavefrontMode::Turbulence, "turbulence", false, true, true, false, true,
             static_cast<std::int32_t>(kWindRange.initial), 3},
    ModeRule{WavefrontMode::Sinusoid, "sinusoid", true, false, true, true, true, 0, 1},
};

constexpr const ModeRule& modeRule(WavefrontMode mode) {
    return kModeRules[static_cast<std::size_t>(mode)];
}

}  // namespace sensor
