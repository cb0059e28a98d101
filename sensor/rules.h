#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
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
// singular modes a measured reconstructor keeps (N or more: all N).
inline constexpr Range kMisregistrationRange{"misregistration", -90, 90, 0};
inline constexpr Range kPushRange{"push", 5, 100, 25};
inline constexpr Range kModesRange{"modes", 1, 64, 64};
// A calibration shown step by step: step t of its 2 (N + 1), at most 129 at N = 64.
inline constexpr Range kCalibrationStepRange{"calibration-step", 0, 129, 0};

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
    kLensletRange,   kNoiseRange,          kSeedRange,   kDisplacementRange,    kAmplitudeRange,
    kDOverR0Range,   kWindRange,           kFrameRange,  kAnimationRange,       kGainRange,
    kDelayRange,     kExaggerationRange,   kPeriodRange, kPhaseRange,           kPhotonRange,
    kReadNoiseRange, kSpotFactorRange,     kWindowRange, kMisregistrationRange, kPushRange,
    kModesRange,     kCalibrationStepRange};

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
// Their labels in the menus, in French (sensor/texts.h gives them in a language).
inline constexpr std::array<std::string_view, kPaletteNames.size()> kPaletteLabels = {
    "Classique", "Projecteur", "Daltoniens"};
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
// wavefront, a frozen-flow cut through Kolmogorov turbulence, or a sinusoid. The
// order is the order every edition lists them in; the values count from 0.
enum class WavefrontMode { Random, Flat, Tilt, Defocus, Coma, Spherical, Turbulence, Sinusoid };

// A polynomial wavefront's shape in u = 2y/H - 1 (-1 at the top row, 1 at the
// bottom): shape(u) = c[0] + c[1] u + ... + c[4] u^4 in exact integers, so that
// W = A shape(u) is computed without rounding (sensor/wavefront.h).
using PolynomialShape = std::array<std::int32_t, 5>;

// One mode, the one place it is described: its name in links and on the command
// line, the settings it uses, how much its curves are exaggerated unless the user
// says otherwise (so that they show at the mode's default settings), its label and
// explanation in French (the catalogs' source, sensor/texts.h), and for a
// polynomial mode its shape. Invariant: only a mode with a wavefront that is
// neither turbulence nor periodic has a non-zero shape.
struct ModeRule {
    WavefrontMode mode;
    std::string_view name;
    bool amplitude = false;   // A shapes it (a flat wavefront is flat at any amplitude)
    bool turbulence = false;  // D / r0 and the wind shape it
    bool wavefront = false;   // it has a wavefront: the curves, the loop, the exaggeration
                              // and the detector apply
    bool period = false;      // T and the phase shape it
    bool drifts = false;      // the wind moves it, so many rows per frame
    std::int32_t wind = 0;    // the wind unless the request gives one: the turbulence's
                              // kWindRange.initial, a still sinusoid's 0
    std::int32_t exaggeration = 1;
    std::string_view label = {};        // the menus' word, a capital A-Z first
    std::string_view explanation = {};  // one plain sentence for a student
    PolynomialShape shape = {};

    constexpr bool polynomial() const { return wavefront && !turbulence && !period; }
};

inline constexpr std::array kModeRules = {
    ModeRule{.mode = WavefrontMode::Random,
             .name = "random",
             .label = "Aléatoire",
             .explanation =
                 "Les taches sont déplacées au hasard, sans front d'onde réel derrière : la chaîne "
                 "bleue additionne ces déplacements comme le ferait le capteur face à un bruit de "
                 "mesure seul."},
    ModeRule{.mode = WavefrontMode::Flat,
             .name = "flat",
             .wavefront = true,
             .label = "Plat",
             .explanation = "Un front d'onde plat arrive droit sur les microlentilles : chaque "
                            "tache reste sur sa référence grise, seul le bruit l'en écarte."},
    ModeRule{.mode = WavefrontMode::Tilt,
             .name = "tilt",
             .amplitude = true,
             .wavefront = true,
             .label = "Basculement",
             .explanation = "Un front d'onde incliné déplace toutes les taches de la même "
                            "quantité : une seule pente, comme celle d'un faisceau qui arrive de "
                            "biais.",
             .shape = {0, 1}},
    ModeRule{.mode = WavefrontMode::Defocus,
             .name = "defocus",
             .amplitude = true,
             .wavefront = true,
             .label = "Défocalisation",
             .explanation = "Les taches s'écartent du centre en proportion de leur distance à "
                            "celui-ci : un front d'onde courbé, comme celui d'une lentille mal "
                            "mise au point.",
             .shape = {-1, 0, 2}},
    ModeRule{.mode = WavefrontMode::Coma,
             .name = "coma",
             .amplitude = true,
             .wavefront = true,
             .exaggeration = 2,
             .label = "Coma",
             .explanation = "Les taches des deux bords partent du même côté et celles du milieu "
                            "un peu de l'autre : un front d'onde dissymétrique, comme celui d'une "
                            "lentille décentrée ou vue de biais.",
             .shape = {0, -2, 0, 3}},
    ModeRule{.mode = WavefrontMode::Spherical,
             .name = "spherical",
             .amplitude = true,
             .wavefront = true,
             .exaggeration = 2,
             .label = "Sphérique",
             .explanation = "Les taches du bord s'écartent bien plus que celles du centre : le "
                            "bord de la pupille ne focalise pas au même endroit que son centre, "
                            "comme avec une lentille simple trop bombée.",
             .shape = {1, 0, -6, 0, 6}},
    ModeRule{.mode = WavefrontMode::Turbulence,
             .name = "turbulence",
             .turbulence = true,
             .wavefront = true,
             .drifts = true,
             .wind = static_cast<std::int32_t>(kWindRange.initial),
             .exaggeration = 3,
             .label = "Turbulence",
             .explanation = "Les taches bougent au hasard d'une microlentille à l'autre et "
                            "dérivent d'image en image : l'air turbulent plisse le front d'onde "
                            "et le vent fait défiler ces plis devant le capteur."},
    ModeRule{.mode = WavefrontMode::Sinusoid,
             .name = "sinusoid",
             .amplitude = true,
             .wavefront = true,
             .period = true,
             .drifts = true,
             .label = "Sinusoïde",
             .explanation =
                 "Une ondulation régulière que chaque microlentille ne voit qu'à ses deux bords : "
                 "quand sa période est le pas divisé par un nombre entier (le pas, sa moitié, son "
                 "tiers…), toutes les pentes moyennes sont nulles quelle que soit la phase ; quand "
                 "elle vaut deux pas divisés par un nombre impair (deux pas, deux tiers de pas…), "
                 "elles le sont à la phase 0° ou 180° et sont les plus grandes à 90° ; un peu plus "
                 "longue que le pas, elle revient comme une ondulation lente (repliement)."},
};

// Whether `mode` is one of WavefrontMode's values. The switch names each and has no
// default: a mode added to the enum and not here stops the build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr bool isMode(WavefrontMode mode) {
    switch (mode) {
        case WavefrontMode::Random:
        case WavefrontMode::Flat:
        case WavefrontMode::Tilt:
        case WavefrontMode::Defocus:
        case WavefrontMode::Coma:
        case WavefrontMode::Spherical:
        case WavefrontMode::Turbulence:
        case WavefrontMode::Sinusoid:
            return true;
    }
    return false;
}
#pragma GCC diagnostic pop

// Row i describes mode i, every mode has a row with a name, a label and an
// explanation, and only the polynomial modes have a shape.
constexpr bool modeRowsComplete(std::span<const ModeRule> rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ModeRule& rule = rows[i];
        if (rule.mode != static_cast<WavefrontMode>(i) || rule.name.empty() || rule.label.empty() ||
            rule.explanation.empty() || (!rule.polynomial() && rule.shape != PolynomialShape{})) {
            return false;
        }
    }
    return !isMode(static_cast<WavefrontMode>(rows.size()));
}
static_assert(modeRowsComplete(kModeRules),
              "kModeRules: row i describes WavefrontMode i, one complete row per mode");

constexpr const ModeRule& modeRule(WavefrontMode mode) {
    return kModeRules[static_cast<std::size_t>(mode)];
}

}  // namespace sensor
