#include "exporter/option_table.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "exporter/gif_file.h"
#include "sensor/wavefront.h"

namespace exporter {

namespace {

using sensor::ModeRule;

const std::string kPhotonsNeeded =
    "--" + std::string(sensor::kNoiseSourceOption) + " " +
    std::string(sensor::noiseSourceName(sensor::NoiseSource::Photons));

// Whole-string decimal, optional leading minus, nothing else (no blanks, no "+").
std::optional<std::int64_t> parseInRange(std::string_view text, const sensor::Range& range) {
    std::int64_t value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || !range.contains(value)) {
        return std::nullopt;
    }
    return value;
}

// `phrase` with its spaces made ones the help is not wrapped at.
std::string unbroken(std::string_view phrase) {
    std::string text;
    for (const char c : phrase) {
        if (c == ' ') {
            text += kNoBreak;
        } else {
            text += c;
        }
    }
    return text;
}

// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on literal + string.
std::string withDefault(const sensor::Range& range) {
    std::string text = "(default ";
    text += std::to_string(range.initial);
    text += ')';
    std::string out = " ";
    out += unbroken(text);
    return out;
}

// "; flat, tilt, ... and turbulence only", "; only with --loop": where an option
// applies, at the end of its help.
std::string whereItApplies(bool ModeRule::*onlyFor, const std::string& needs) {
    std::string text;
    if (onlyFor) {
        text += "; " + modeList(onlyFor, " and ") + unbroken(" only");
    }
    if (!needs.empty()) {
        text += "; " + unbroken("only with " + needs);
    }
    return text;
}

using Store = void (*)(Options&, std::int64_t);

// An option taking one whole number within `range`, named after the range's key.
OptionSpec ranged(const sensor::Range& range, std::string placeholder, std::string help,
                  Store store, bool ModeRule::*onlyFor = nullptr, std::string needs = {}) {
    help += whereItApplies(onlyFor, needs);
    return {.name = optionName(range),
            .placeholder = std::move(placeholder),
            .help = std::move(help),
            .onlyFor = onlyFor,
            .needs = std::move(needs),
            .apply = [range, store](Options& options,
                                    const std::string& text) -> std::optional<std::string> {
                const auto value = parseInRange(text, range);
                if (!value) {
                    return "option " + optionName(range) + " needs a whole number from " +
                           rangeText(range);
                }
                store(options, *value);
                return std::nullopt;
            }};
}

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "1.25" -> 125: digits, then optionally a point and more digits, none past the
// hundredths but zeros ("0.500"); no sign, blank or exponent, and a point whatever
// the locale.
std::optional<std::int64_t> parseHundredths(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || !allDigits(whole) || !allDigits(fraction) ||
        (point != std::string_view::npos && fraction.empty()) ||
        (fraction.size() > 2 && fraction.find_first_not_of('0', 2) != std::string_view::npos)) {
        return std::nullopt;
    }
    std::int64_t units{};
    if (std::from_chars(whole.data(), whole.data() + whole.size(), units).ec != std::errc{} ||
        units > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    std::int64_t hundredths = units * 100;
    for (std::size_t i = 0; i < 2; ++i) {
        hundredths += (i < fraction.size() ? fraction[i] - '0' : 0) * (i == 0 ? 10 : 1);
    }
    return hundredths;
}

std::optional<std::string> applyGain(Options& options, const std::string& text) {
    const sensor::Range& range = sensor::kGainRange;
    const auto value = parseHundredths(text);
    if (!value || !range.contains(*value) || *value % sensor::kGainStep != 0) {
        return "option " + optionName(range) + " needs a decimal from " +
               hundredthsText(range.low) + " to " + hundredthsText(range.high) + " in steps of " +
               hundredthsText(sensor::kGainStep) + ", such as 0.5 or 1.25";
    }
    options.loop.gain = static_cast<std::int32_t>(*value);
    return std::nullopt;
}

// "1 for flat, tilt and defocus, 2 for coma and spherical, 3 for turbulence": the
// modes' own exaggerations, in the rules' order.
// "4 for turbulence, 0 for sinusoid": each drifting mode's own wind.
std::string windDefaults() {
    std::string text;
    for (const ModeRule& rule : sensor::kModeRules) {
        if (rule.drifts) {
            text += (text.empty() ? "" : ", ") + std::to_string(rule.wind) + " for " +
                    std::string(rule.name);
        }
    }
    return text;
}

std::string exaggerationDefaults() {
    std::string text;
    std::vector<std::int32_t> done;
    for (const ModeRule& rule : sensor::kModeRules) {
        if (!rule.wavefront ||
            std::find(done.begin(), done.end(), rule.exaggeration) != done.end()) {
            continue;
        }
        done.push_back(rule.exaggeration);
        std::vector<std::string_view> names;
        for (const ModeRule& other : sensor::kModeRules) {
            if (other.wavefront && other.exaggeration == rule.exaggeration) {
                names.push_back(other.name);
            }
        }
        text += (text.empty() ? "" : ", ") + std::to_string(rule.exaggeration) + " for ";
        for (std::size_t i = 0; i < names.size(); ++i) {
            text += i == 0 ? "" : (i + 1 == names.size() ? " and " : ", ");
            text += names[i];
        }
    }
    return text;
}

std::optional<std::string> applyDisplacements(Options& options, const std::string& text) {
    const sensor::Range& range = sensor::kDisplacementRange;
    std::vector<std::int32_t> values;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        const auto value = parseInRange(std::string_view(text).substr(start, comma - start), range);
        if (!value) {
            return "option " + optionName(range) + " needs whole numbers from " + rangeText(range) +
                   " separated by commas, one per lenslet";
        }
        values.push_back(static_cast<std::int32_t>(*value));
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    options.displacements = std::move(values);
    return std::nullopt;
}

std::optional<std::string> applyNoiseSource(Options& options, const std::string& text) {
    for (std::size_t i = 0; i < sensor::kNoiseSourceNames.size(); ++i) {
        if (text == sensor::kNoiseSourceNames[i]) {
            options.detector.source = static_cast<sensor::NoiseSource>(i);
            return std::nullopt;
        }
    }
    return "option --" + std::string(sensor::kNoiseSourceOption) + " needs " +
           std::string(sensor::kNoiseSourceNames[0]) + " or " +
           std::string(sensor::kNoiseSourceNames[1]);
}

// "classic, projector or colour-blind".
std::string paletteList() {
    std::string text;
    for (std::size_t i = 0; i < sensor::kPaletteNames.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == sensor::kPaletteNames.size() ? " or " : ", ");
        text += sensor::kPaletteNames[i];
    }
    return text;
}

std::optional<std::string> applyPalette(Options& options, const std::string& text) {
    const auto palette = sensor::paletteFromName(text);
    if (!palette) {
        return "option --" + std::string(sensor::kPaletteKey) + " needs " + paletteList();
    }
    options.palette = *palette;
    return std::nullopt;
}

std::optional<std::string> applyPhotons(Options& options, const std::string& text) {
    const sensor::Range& range = sensor::kPhotonRange;
    const auto value = parseInRange(text, range);
    if (!value || !sensor::onPhotonLadder(*value)) {
        return "option " + optionName(range) + " needs one of 10, 20, 50, 100, 200, 500 ... " +
               "1000000 (1, 2 or 5 times a power of ten from " + rangeText(range) + ")";
    }
    options.detector.photons = static_cast<std::int32_t>(*value);
    return std::nullopt;
}

bool photonsChosen(const Options& options) {
    return options.detector.source == sensor::NoiseSource::Photons;
}

bool uniformChosen(const Options& options) {
    return options.detector.source == sensor::NoiseSource::Uniform;
}

// The detector's settings: whole numbers, for the wavefront modes with photons only.
OptionSpec detectorSetting(const sensor::Range& range, std::string placeholder, std::string help,
                           Store store) {
    OptionSpec spec = ranged(range, std::move(placeholder), std::move(help), store,
                             &ModeRule::wavefront, kPhotonsNeeded);
    spec.needMet = photonsChosen;
    return spec;
}

std::optional<std::string> applyWavefront(Options& options, const std::string& text) {
    const auto mode = sensor::modeFromName(text);
    if (!mode) {
        return "option " + std::string(kWavefrontOption) + " needs one of " +
               modeList(nullptr, ", ");
    }
    options.wavefront.mode = *mode;
    return std::nullopt;
}

std::vector<OptionSpec> makeTable() {
    using namespace sensor;
    OptionSpec noise = ranged(
        kNoiseRange, "P", "noise amplitude, " + rangeText(kNoiseRange) + withDefault(kNoiseRange),
        [](Options& o, std::int64_t p) { o.noise = static_cast<std::int32_t>(p); });
    noise.help += "; not with " + unbroken(kPhotonsNeeded);
    noise.needMet = uniformChosen;
    OptionSpec displacements{
        .name = optionName(kDisplacementRange),
        .placeholder = "LIST",
        .help = "exactly N spot displacements, each " + rangeText(kDisplacementRange) +
                ", used instead of random ones; not with " + unbroken(kPhotonsNeeded),
        .needMet = uniformChosen,
        .apply = applyDisplacements};
    const std::string frameDelayMs = std::to_string(GifFile::kDelayHundredths * 10);
    const std::string defaultMode(modeName(WavefrontOptions{}.mode));
    return {
        ranged(kLensletRange, "N",
               "lenslet count, " + rangeText(kLensletRange) + withDefault(kLensletRange),
               [](Options& o, std::int64_t n) { o.lenslets = static_cast<std::int32_t>(n); }),
        noise,
        ranged(kSeedRange, "S", "random seed, " + rangeText(kSeedRange) + " (default: random)",
               [](Options& o, std::int64_t s) { o.seed = static_cast<std::uint32_t>(s); }),
        displacements,
        {.name = std::string(kWavefrontOption),
         .placeholder = "MODE",
         .help = modeList(nullptr, " or ") + " (default " + defaultMode + ")",
         .apply = applyWavefront},
        ranged(
            kAmplitudeRange, "A",
            "wavefront amplitude in pixels, " + rangeText(kAmplitudeRange) +
                withDefault(kAmplitudeRange),
            [](Options& o, std::int64_t a) {
                o.wavefront.amplitude = static_cast<std::int32_t>(a);
            },
            &ModeRule::amplitude),
        ranged(
            kDOverR0Range, "X",
            "turbulence strength D/r0, " + rangeText(kDOverR0Range) + withDefault(kDOverR0Range),
            [](Options& o, std::int64_t x) { o.wavefront.dOverR0 = static_cast<std::int32_t>(x); },
            &ModeRule::turbulence),
        ranged(
            kWindRange, "W",
            "the wavefront's drift in pixels per frame, " + rangeText(kWindRange) + " " +
                unbroken("(default " + windDefaults() + ")"),
            [](Options& o, std::int64_t w) { o.wavefront.wind = static_cast<std::int32_t>(w); },
            &ModeRule::drifts),
        ranged(
            kPeriodRange, "T",
            "the sinusoid's period in rows, " + rangeText(kPeriodRange) + withDefault(kPeriodRange),
            [](Options& o, std::int64_t t) { o.wavefront.period = static_cast<std::int32_t>(t); },
            &ModeRule::period),
        ranged(
            kPhaseRange, "DEG",
            "the sinusoid's phase at the top row in degrees, " + rangeText(kPhaseRange) +
                withDefault(kPhaseRange),
            [](Options& o, std::int64_t p) { o.wavefront.phase = static_cast<std::int32_t>(p); },
            &ModeRule::period),
        {.name = "--" + std::string(kNoiseSourceOption),
         .placeholder = "SOURCE",
         .help = "where the spots' noise comes from: uniform, the random picks of --noise "
                 "(default), or photons, a detector with photon and read noise whose spots "
                 "are measured by their centroid" +
                 whereItApplies(&ModeRule::wavefront, {}),
         .onlyFor = &ModeRule::wavefront,
         .apply = applyNoiseSource},
        {.name = optionName(kPhotonRange),
         .placeholder = "F",
         .help = "photo-electrons per frame over the whole aperture, shared by the lenslets, "
                 "1, 2 or 5 times a power of ten from " +
                 rangeText(kPhotonRange) + withDefault(kPhotonRange) +
                 whereItApplies(&ModeRule::wavefront, kPhotonsNeeded),
         .onlyFor = &ModeRule::wavefront,
         .needs = kPhotonsNeeded,
         .needMet = photonsChosen,
         .apply = applyPhotons},
        detectorSetting(kReadNoiseRange, "E",
                        "read noise per pixel in electrons, " + rangeText(kReadNoiseRange) +
                            withDefault(kReadNoiseRange),
                        [](Options& o, std::int64_t e) {
                            o.detector.readNoise = static_cast<std::int32_t>(e);
                        }),
        detectorSetting(kSpotFactorRange, "K",
                        "the spot's width in diffraction widths, lambda / s each (1: a perfect "
                        "lenslet), " +
                            rangeText(kSpotFactorRange) + withDefault(kSpotFactorRange),
                        [](Options& o, std::int64_t k) {
                            o.detector.spotFactor = static_cast<std::int32_t>(k);
                        }),
        detectorSetting(
            kWindowRange, "M",
            "each lenslet's window in detector pixels, two per diffraction width "
            "lambda / s, " +
                rangeText(kWindowRange) + withDefault(kWindowRange),
            [](Options& o, std::int64_t m) { o.detector.window = static_cast<std::int32_t>(m); }),
        ranged(
            kExaggerationRange, "K",
            "the curves drawn K times their size, " + rangeText(kExaggerationRange) +
                " (default: the mode's own, " + exaggerationDefaults() + ")",
            [](Options& o, std::int64_t k) { o.exaggeration = static_cast<std::int32_t>(k); },
            &ModeRule::wavefront),
        {.name = std::string(kLoopOption),
         .help = "close the loop: a deformable mirror before the lenslets (magenta, with its "
                 "N + 1 actuators), moved after each frame by an integrator from the sensor's "
                 "measurements; frame K is then the loop run from a flat mirror at " +
                 unbroken("frame 0") + whereItApplies(&ModeRule::wavefront, {}),
         .onlyFor = &ModeRule::wavefront,
         .apply = [](Options& o, const std::string&) -> std::optional<std::string> {
             o.loop.closed = true;
             return std::nullopt;
         }},
        {.name = optionName(kGainRange),
         .placeholder = "G",
         .help = "the loop's gain, a decimal from " + hundredthsText(kGainRange.low) + " to " +
                 hundredthsText(kGainRange.high) + " in steps of " + hundredthsText(kGainStep) +
                 " " + unbroken("(default " + hundredthsText(kGainRange.initial) + ")") +
                 whereItApplies(&ModeRule::wavefront, std::string(kLoopOption)),
         .onlyFor = &ModeRule::wavefront,
         .needs = std::string(kLoopOption),
         .apply = applyGain},
        ranged(
            kDelayRange, "L",
            "the loop's delay in frames, " + rangeText(kDelayRange) + withDefault(kDelayRange) +
                ": the mirror of frame k + 1 uses frame k + 1 - L's measurement",
            [](Options& o, std::int64_t l) { o.loop.delay = static_cast<std::int32_t>(l); },
            &ModeRule::wavefront, std::string(kLoopOption)),
        {.name = "--" + std::string(kPaletteKey),
         .placeholder = "NAME",
         .help = "the colours: " + std::string(paletteName(Palette::Classic)) + " (default), " +
                 std::string(paletteName(Palette::Projector)) +
                 " (a white field, for a projector in a lit room) or " +
                 std::string(paletteName(Palette::ColourBlind)) +
                 " (the Okabe-Ito colours, told apart by red-green colour-blind eyes); only the "
                 "colours change, never a position",
         .apply = applyPalette},
        ranged(kFrameRange, "K",
               "frame number, " + rangeText(kFrameRange) + withDefault(kFrameRange) +
                   ": frame K's random picks use seed + K, and the turbulence has drifted " +
                   unbroken("K times") +
                   "; with --loop, frame K is the loop's after K frames of correction",
               [](Options& o, std::int64_t k) { o.frame = k; }),
        ranged(kAnimationRange, "COUNT",
               "an animated GIF of frames K to K + COUNT - 1, " + rangeText(kAnimationRange) +
                   ", " + frameDelayMs + " ms each, looping; needs a .gif output",
               [](Options& o, std::int64_t count) { o.frames = static_cast<std::int32_t>(count); }),
        {.name = "--output",
         .placeholder = "FILE",
         .help = "image to write; .png, .bmp or .ppm (.gif with --frames)",
         .apply = [](Options& o, const std::string& path) -> std::optional<std::string> {
             o.output = path;
             return std::nullopt;
         }},
        {.name = "--table",
         .placeholder = "FILE.csv",
         .help = "also write the frame's numbers, one row per lenslet " +
                 unbroken("(not with --frames)"),
         .apply = [](Options& o, const std::string& path) -> std::optional<std::string> {
             o.table = path;
             return std::nullopt;
         }},
        {.name = "--series",
         .placeholder = "FILE.csv",
         .help = "also write the run's figures, one row per frame from 0 to the last one "
                 "written: the incoming, error and residual RMS in rad, the Strehl ratio "
                 "(exact and Marechal's), the clamped actuators, then the three RMS in px" +
                 whereItApplies(&ModeRule::wavefront, {}),
         .onlyFor = &ModeRule::wavefront,
         .apply = [](Options& o, const std::string& path) -> std::optional<std::string> {
             o.series = path;
             return std::nullopt;
         }},
        {.name = "--help",
         .alias = "-h",
         .help = "show this help",
         .apply = [](Options& o, const std::string&) -> std::optional<std::string> {
             o.help = true;
             return std::nullopt;
         }},
        {.name = "--version",
         .help = "show the version",
         .apply = [](Options& o, const std::string&) -> std::optional<std::string> {
             o.version = true;
             return std::nullopt;
         }},
    };
}

}  // namespace

const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = makeTable();
    return table;
}

const OptionSpec* findOption(std::string_view spelling) {
    for (const OptionSpec& option : optionTable()) {
        if (option.name == spelling || (!option.alias.empty() && option.alias == spelling)) {
            return &option;
        }
    }
    return nullptr;
}

std::string optionName(const sensor::Range& range) {
    return "--" + std::string(range.optionName());
}

std::string rangeText(const sensor::Range& range) {
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

std::string hundredthsText(std::int64_t hundredths) {
    const std::int64_t size = hundredths < 0 ? -hundredths : hundredths;
    const std::int64_t cents = size % 100;
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(size / 100);
    text += cents < 10 ? ".0" : ".";
    text += std::to_string(cents);
    return text;
}

std::string modeList(bool ModeRule::*uses, std::string_view lastSeparator) {
    std::vector<std::string_view> names;
    for (const ModeRule& rule : sensor::kModeRules) {
        if (!uses || rule.*uses) {
            names.push_back(rule.name);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? lastSeparator : std::string_view(", ");
        }
        text += names[i];
    }
    return text;
}

}  // namespace exporter
