#include "sensor/setting_words.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <map>

#include "sensor/calibration.h"
#include "sensor/wavefront.h"

namespace sensor {

namespace {

using Text = std::optional<std::string>;

constexpr std::array<std::string_view, kModeRules.size()> kModeNames = [] {
    std::array<std::string_view, kModeRules.size()> names{};
    for (std::size_t i = 0; i < kModeRules.size(); ++i) {
        names[i] = kModeRules[i].name;
    }
    return names;
}();

constexpr std::array<std::string_view, 2> kFlagValues = {"0", "1"};

// Whole-string decimal, an optional leading minus, nothing else (no blank, no "+").
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || text.front() == '+' || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// "-0.35" -> -35: an optional minus, digits, then optionally a point and digits, none
// past the hundredths but zeros ("0.5", "0.500", "2"); no blank, plus or exponent.
std::optional<std::int64_t> hundredths(std::string_view text) {
    const bool negative = text.starts_with('-');
    const std::string_view size = negative ? text.substr(1) : text;
    const std::size_t point = size.find('.');
    const std::string_view whole = size.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : size.substr(point + 1);
    const auto digits = [](std::string_view t) {
        return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (whole.empty() || whole.size() > 6 || !digits(whole) || !digits(fraction) ||
        (point != std::string_view::npos && fraction.empty()) ||
        fraction.find_first_not_of('0', 2) != std::string_view::npos) {
        return std::nullopt;
    }
    std::int64_t value = *wholeNumber(whole) * 100;
    for (std::size_t i = 0; i < 2 && i < fraction.size(); ++i) {
        value += (fraction[i] - '0') * (i == 0 ? 10 : 1);
    }
    return negative ? -value : value;
}

std::string number(std::int64_t value) {
    return std::to_string(value);
}

// One value of a row: in its range and on its step (a photon count on the ladder).
std::optional<std::int64_t> valueOf(const SettingRow& row, std::string_view text) {
    const auto value = row.kind == WordKind::Hundredths ? hundredths(text) : wholeNumber(text);
    if (!value || !row.range->contains(*value) || *value % row.step != 0 ||
        (row.kind == WordKind::Ladder && !onPhotonLadder(*value))) {
        return std::nullopt;
    }
    return value;
}

std::string valueText(const SettingRow& row, std::int64_t value) {
    return row.kind == WordKind::Hundredths ? hundredthsText(value) : number(value);
}

// A loop's schedule, "0.50,30:2.05": the value from frame 0, then "frame:value" for
// each change, the frames rising, each value other than the one before it.
struct Schedule {
    std::int32_t initial = 0;
    std::vector<LoopChange> changes;
};

std::optional<Schedule> scheduleOf(const SettingRow& row, std::string_view text) {
    Schedule schedule;
    std::int32_t last = 0;
    for (std::size_t start = 0, item = 0; start <= text.size(); ++item) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        start = comma + 1;
        if (item == 0) {
            const auto value = valueOf(row, part);
            if (!value) {
                return std::nullopt;
            }
            schedule.initial = last = static_cast<std::int32_t>(*value);
            continue;
        }
        const std::size_t colon = part.find(':');
        if (colon == std::string_view::npos) {
            return std::nullopt;
        }
        const std::int64_t frame = wholeNumber(part.substr(0, colon)).value_or(-1);
        const std::int64_t value = valueOf(row, part.substr(colon + 1)).value_or(last);
        const std::int64_t after = schedule.changes.empty() ? 0 : schedule.changes.back().frame;
        // A value that repeats the one before is no change: refused like a bad one.
        if (frame <= after || frame > kFrameRange.high || value == last) {
            return std::nullopt;
        }
        last = static_cast<std::int32_t>(value);
        schedule.changes.push_back({frame, last});
    }
    return schedule;
}

std::string scheduleText(const SettingRow& row, std::int32_t initial,
                         const std::vector<LoopChange>& changes) {
    std::string text = valueText(row, initial);
    for (const LoopChange& change : changes) {
        text += "," + number(change.frame) + ":" + valueText(row, change.value);
    }
    return text;
}

const SettingRow& row(std::string_view key);

std::int32_t int32(std::int64_t value) {
    return static_cast<std::int32_t>(value);
}

// Given displacements stand in for the uniform picks: only a turbulence screen then
// needs the seed.
bool seedMatters(const FrameRequest& r) {
    return !(r.displacements && !detectorReads(r) && !isTurbulence(r.wavefront.mode));
}

std::optional<std::vector<std::int32_t>> listOf(std::string_view text, std::size_t count) {
    std::vector<std::int32_t> values;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto value = wholeNumber(text.substr(start, comma - start));
        if (!value || !kDisplacementRange.contains(*value)) {
            return std::nullopt;
        }
        values.push_back(int32(*value));
        start = comma + 1;
    }
    return values.size() == count ? std::optional(values) : std::nullopt;
}

std::string listText(const std::vector<std::int32_t>& values) {
    std::string text;
    for (const std::int32_t value : values) {
        text += (text.empty() ? "" : ",") + number(value);
    }
    return text;
}

// A loop's schedule of its gain or its delay as words, and read back.
template <std::int32_t LoopOptions::*Value, std::vector<LoopChange> LoopOptions::*Changes>
const SettingRow& scheduleRow() {
    return row(Value == &LoopOptions::gain ? kGainRange.key : kDelayRange.key);
}

template <std::int32_t LoopOptions::*Value, std::vector<LoopChange> LoopOptions::*Changes>
Text writeSchedule(const FrameRequest& r) {
    return scheduleText(scheduleRow<Value, Changes>(), r.loop.*Value, r.loop.*Changes);
}

template <std::int32_t LoopOptions::*Value, std::vector<LoopChange> LoopOptions::*Changes>
bool readSchedule(FrameRequest& r, std::string_view text) {
    const auto schedule = scheduleOf(scheduleRow<Value, Changes>(), text);
    if (schedule) {
        r.loop.*Value = schedule->initial;
        r.loop.*Changes = schedule->changes;
    }
    return schedule.has_value();
}

// The value from the next frame on: what a control of a running loop shows.
template <std::int32_t LoopOptions::*Value, std::vector<LoopChange> LoopOptions::*Changes>
std::int64_t nextValue(const FrameRequest& r) {
    return valueAt(r.loop.*Value, r.loop.*Changes, r.frame + 1);
}

const std::array kRows = {
    SettingRow{.key = kLensletRange.key,
               .kind = WordKind::Whole,
               .range = &kLensletRange,
               .placeholder = "N",
               .help = "lenslet count",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.settings.lenslets; },
               .set = [](FrameRequest& r, std::int64_t v) { r.settings.lenslets = int32(v); }},
    SettingRow{.key = kNoiseRange.key,
               .kind = WordKind::Whole,
               .range = &kNoiseRange,
               .needs = Needs::Uniform,
               .placeholder = "P",
               .help = "noise amplitude",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.settings.noise; },
               .set = [](FrameRequest& r, std::int64_t v) { r.settings.noise = int32(v); }},
    SettingRow{
        .key = kSeedRange.key,
        .kind = WordKind::Whole,
        .range = &kSeedRange,
        .onChange = OnChange::Reseed,
        .placeholder = "S",
        .help = "random seed",
        .detail = " (default: random): frame K's random picks use seed + K",
        .get = [](const FrameRequest& r) -> std::int64_t { return r.seed; },
        .set = [](FrameRequest& r, std::int64_t v) { r.seed = static_cast<std::uint32_t>(v); },
        .writeAs =
            [](const FrameRequest& r) { return seedMatters(r) ? Text(number(r.seed)) : Text(); }},
    SettingRow{.key = kDisplacementRange.key,
               .kind = WordKind::List,
               .range = &kDisplacementRange,
               .needs = Needs::Uniform,
               .placeholder = "LIST",
               .help = "exactly N spot displacements, used instead of random ones",
               .writeAs =
                   [](const FrameRequest& r) {
                       return r.displacements ? Text(listText(*r.displacements)) : Text();
                   },
               .readAs =
                   [](FrameRequest& r, std::string_view text) {
                       r.displacements =
                           listOf(text, static_cast<std::size_t>(r.settings.lenslets));
                       return r.displacements.has_value();
                   }},
    SettingRow{.key = "wavefront",
               .kind = WordKind::Name,
               .names = kModeNames,
               .written = Written::OffDefault,
               .placeholder = "MODE",
               .help = "what the sensor looks at",
               .get = [](const FrameRequest& r) -> std::int64_t {
                   return static_cast<std::int64_t>(r.wavefront.mode);
               },
               .set = [](FrameRequest& r,
                         std::int64_t v) { r.wavefront.mode = static_cast<WavefrontMode>(v); }},
    SettingRow{.key = kAmplitudeRange.key,
               .kind = WordKind::Whole,
               .range = &kAmplitudeRange,
               .modes = &ModeRule::amplitude,
               .placeholder = "A",
               .help = "wavefront amplitude in pixels",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.wavefront.amplitude; },
               .set = [](FrameRequest& r, std::int64_t v) { r.wavefront.amplitude = int32(v); }},
    SettingRow{.key = kDOverR0Range.key,
               .kind = WordKind::Whole,
               .range = &kDOverR0Range,
               .modes = &ModeRule::turbulence,
               .placeholder = "X",
               .help = "turbulence strength D/r0",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.wavefront.dOverR0; },
               .set = [](FrameRequest& r, std::int64_t v) { r.wavefront.dOverR0 = int32(v); }},
    SettingRow{.key = kWindRange.key,
               .kind = WordKind::Whole,
               .range = &kWindRange,
               .modes = &ModeRule::drifts,
               .placeholder = "W",
               .help = "the wavefront's drift in pixels per frame",
               .get = [](const FrameRequest& r) -> std::int64_t { return windOf(r.wavefront); },
               .set = [](FrameRequest& r, std::int64_t v) { r.wavefront.wind = int32(v); }},
    SettingRow{.key = kPeriodRange.key,
               .kind = WordKind::Whole,
               .range = &kPeriodRange,
               .modes = &ModeRule::period,
               .placeholder = "T",
               .help = "the sinusoid's period in rows",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.wavefront.period; },
               .set = [](FrameRequest& r, std::int64_t v) { r.wavefront.period = int32(v); }},
    SettingRow{.key = kPhaseRange.key,
               .kind = WordKind::Whole,
               .range = &kPhaseRange,
               .modes = &ModeRule::period,
               .placeholder = "DEG",
               .help = "the sinusoid's phase at the top row in degrees",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.wavefront.phase; },
               .set = [](FrameRequest& r, std::int64_t v) { r.wavefront.phase = int32(v); }},
    SettingRow{.key = kNoiseSourceKey,
               .kind = WordKind::Name,
               .names = kNoiseSourceNames,
               .modes = &ModeRule::wavefront,
               .written = Written::OffDefault,
               .option = kNoiseSourceOption,
               .placeholder = "SOURCE",
               .help = "where the spots' noise comes from",
               .detail = ": uniform, the random picks of --noise, or photons, a detector with "
                         "photon and read noise whose spots are measured by their centroid",
               .get = [](const FrameRequest& r) -> std::int64_t {
                   return static_cast<std::int64_t>(r.detector.source);
               },
               .set = [](FrameRequest& r,
                         std::int64_t v) { r.detector.source = static_cast<NoiseSource>(v); }},
    SettingRow{.key = kPhotonRange.key,
               .kind = WordKind::Ladder,
               .range = &kPhotonRange,
               .modes = &ModeRule::wavefront,
               .needs = Needs::Photons,
               .placeholder = "F",
               .help = "photo-electrons per frame over the whole aperture, shared by the lenslets",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.detector.photons; },
               .set = [](FrameRequest& r, std::int64_t v) { r.detector.photons = int32(v); }},
    SettingRow{.key = kReadNoiseRange.key,
               .kind = WordKind::Whole,
               .range = &kReadNoiseRange,
               .modes = &ModeRule::wavefront,
               .needs = Needs::Photons,
               .placeholder = "E",
               .help = "read noise per pixel in electrons",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.detector.readNoise; },
               .set = [](FrameRequest& r, std::int64_t v) { r.detector.readNoise = int32(v); }},
    SettingRow{.key = kSpotFactorRange.key,
               .kind = WordKind::Whole,
               .range = &kSpotFactorRange,
               .modes = &ModeRule::wavefront,
               .needs = Needs::Photons,
               .option = kSpotFactorRange.option,
               .placeholder = "K",
               .help = "the spot's width in diffraction widths, lambda / s each (1: a perfect "
                       "lenslet)",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.detector.spotFactor; },
               .set = [](FrameRequest& r, std::int64_t v) { r.detector.spotFactor = int32(v); }},
    SettingRow{.key = kWindowRange.key,
               .kind = WordKind::Whole,
               .range = &kWindowRange,
               .modes = &ModeRule::wavefront,
               .needs = Needs::Photons,
               .option = kWindowRange.option,
               .placeholder = "M",
               .help = "each lenslet's window in detector pixels, two per diffraction width "
                       "lambda / s",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.detector.window; },
               .set = [](FrameRequest& r, std::int64_t v) { r.detector.window = int32(v); }},
    SettingRow{
        .key = kExaggerationRange.key,
        .kind = WordKind::Whole,
        .range = &kExaggerationRange,
        .modes = &ModeRule::wavefront,
        .onChange = OnChange::Redraw,
        .placeholder = "K",
        .help = "the curves drawn K times their size",
        .get = [](const FrameRequest& r) -> std::int64_t {
            return r.exaggeration.value_or(modeRule(r.wavefront.mode).exaggeration);
        },
        .set = [](FrameRequest& r, std::int64_t v) { r.exaggeration = int32(v); },
        // The mode's own needs no word.
        .writeAs =
            [](const FrameRequest& r) {
                return r.exaggeration && *r.exaggeration != modeRule(r.wavefront.mode).exaggeration
                           ? Text(number(*r.exaggeration))
                           : Text();
            }},
    SettingRow{.key = "loop",
               .kind = WordKind::Flag,
               .names = kFlagValues,
               .modes = &ModeRule::wavefront,
               .written = Written::OffDefault,
               .help = "close the loop: a deformable mirror before the lenslets (magenta, with "
                       "its N + 1 actuators), moved after each frame by an integrator from the "
                       "sensor's measurements; frame K is then the loop run from a flat mirror "
                       "at frame 0",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.loop.closed ? 1 : 0; },
               .set = [](FrameRequest& r, std::int64_t v) { r.loop.closed = v == 1; }},
    SettingRow{.key = kGainRange.key,
               .kind = WordKind::Hundredths,
               .range = &kGainRange,
               .step = kGainStep,
               .modes = &ModeRule::wavefront,
               .needs = Needs::Loop,
               .onChange = OnChange::GoesOn,
               .scheduled = true,
               .placeholder = "G",
               .help = "the loop's gain",
               .get = nextValue<&LoopOptions::gain, &LoopOptions::gainChanges>,
               .set = [](FrameRequest& r, std::int64_t v) { r.loop.gain = int32(v); },
               .writeAs = writeSchedule<&LoopOptions::gain, &LoopOptions::gainChanges>,
               .readAs = readSchedule<&LoopOptions::gain, &LoopOptions::gainChanges>},
    SettingRow{.key = kDelayRange.key,
               .kind = WordKind::Whole,
               .range = &kDelayRange,
               .modes = &ModeRule::wavefront,
               .needs = Needs::Loop,
               .onChange = OnChange::GoesOn,
               .scheduled = true,
               .placeholder = "L",
               .help = "the loop's delay in frames",
               .detail = ": the mirror of frame k + 1 uses frame k + 1 - L's measurement",
               .get = nextValue<&LoopOptions::delay, &LoopOptions::delayChanges>,
               .set = [](FrameRequest& r, std::int64_t v) { r.loop.delay = int32(v); },
               .writeAs = writeSchedule<&LoopOptions::delay, &LoopOptions::delayChanges>,
               .readAs = readSchedule<&LoopOptions::delay, &LoopOptions::delayChanges>},
    SettingRow{
        .key = kMisregistrationRange.key,
        .kind = WordKind::Hundredths,
        .range = &kMisregistrationRange,
        .step = kMisregistrationStep,
        .modes = &ModeRule::wavefront,
        .written = Written::OffDefault,
        .placeholder = "M",
        .help = "the mirror's actuator grid shifted along the cut by M pitches",
        .get = [](const FrameRequest& r) -> std::int64_t { return r.calibration.misregistration; },
        .set = [](FrameRequest& r, std::int64_t v) { r.calibration.misregistration = int32(v); }},
    SettingRow{.key = kPushRange.key,
               .kind = WordKind::Whole,
               .range = &kPushRange,
               .modes = &ModeRule::wavefront,
               .written = Written::OffDefault,
               .placeholder = "P",
               .help = "the calibration's push, as the per cent of its window it moves a spot by "
                       "on a registered mirror",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.calibration.push; },
               .set = [](FrameRequest& r, std::int64_t v) { r.calibration.push = int32(v); }},
    SettingRow{
        .key = kReconstructorKey,
        .kind = WordKind::Name,
        .names = kReconstructorNames,
        .modes = &ModeRule::wavefront,
        .needs = Needs::Loop,
        .written = Written::OffDefault,
        .placeholder = "NAME",
        .help = "what turns the measurements into actuator commands",
        .detail = ": ideal, the least-squares formula for a registered mirror, or "
                  "measured, the pseudo-inverse of the interaction matrix measured by a "
                  "push-pull calibration of the mirror as it is",
        .get = [](const FrameRequest& r) -> std::int64_t {
            return static_cast<std::int64_t>(r.calibration.reconstructor);
        },
        .set = [](FrameRequest& r,
                  std::int64_t v) { r.calibration.reconstructor = static_cast<Reconstructor>(v); }},
    SettingRow{.key = kModesRange.key,
               .kind = WordKind::Whole,
               .range = &kModesRange,
               .modes = &ModeRule::wavefront,
               .needs = Needs::Measured,
               .written = Written::OffDefault,
               .placeholder = "K",
               .help = "the singular modes the measured reconstructor keeps, the largest first "
                       "(N or more: all N, the default)",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.calibration.modes; },
               .set = [](FrameRequest& r, std::int64_t v) { r.calibration.modes = int32(v); },
               .highIn = [](const FrameRequest& r) -> std::int64_t { return r.settings.lenslets; }},
    SettingRow{
        .key = kCalibrationStepRange.key,
        .kind = WordKind::Whole,
        .range = &kCalibrationStepRange,
        .modes = &ModeRule::wavefront,
        .onChange = OnChange::Jump,
        .placeholder = "T",
        .help = "show step T of the mirror's push-pull calibration instead of a frame: "
                "actuator T / 2 pushed (T even) or pulled (T odd) on a flat wavefront",
        .detail = "; T below 2 (N + 1)",
        .writeAs =
            [](const FrameRequest& r) {
                return r.calibrationStep ? Text(number(*r.calibrationStep)) : Text();
            },
        .readAs =
            [](FrameRequest& r, std::string_view text) {
                const auto value = valueOf(row(kCalibrationStepRange.key), text);
                if (!value || *value >= calibrationStepCount(r.settings.lenslets)) {
                    return false;
                }
                r.calibrationStep = int32(*value);
                return true;
            }},
    SettingRow{.key = kPaletteKey,
               .kind = WordKind::Name,
               .names = kPaletteNames,
               .onChange = OnChange::Redraw,
               .written = Written::OffDefault,
               .placeholder = "NAME",
               .help = "the colours",
               .detail = ": classic (the default), projector (a white field, for a projector in "
                         "a lit room) or colour-blind (the Okabe-Ito colours, told apart by "
                         "red-green colour-blind eyes); only the colours change, never a "
                         "position",
               .get = [](const FrameRequest& r) -> std::int64_t {
                   return static_cast<std::int64_t>(r.palette);
               },
               .set = [](FrameRequest& r, std::int64_t v) { r.palette = static_cast<Palette>(v); }},
    SettingRow{.key = kFrameRange.key,
               .kind = WordKind::Whole,
               .range = &kFrameRange,
               .onChange = OnChange::Jump,
               .written = Written::OffDefault,
               .placeholder = "K",
               .help = "frame number",
               .detail = ": the turbulence has drifted K times, and with --loop frame K is the "
                         "loop's after K frames of correction",
               .get = [](const FrameRequest& r) -> std::int64_t { return r.frame; },
               .set = [](FrameRequest& r, std::int64_t v) { r.frame = v; }},
};

const SettingRow& row(std::string_view key) {
    return *settingRow(key);
}

// The rows whose value others' place depends on, read before the rest: the lenslet
// count (a list's length, a calibration step's range), the mode, the noise source,
// the loop and its reconstructor.
bool scopes(const SettingRow& r) {
    return r.key == kLensletRange.key || r.key == "wavefront" || r.key == kNoiseSourceKey ||
           r.key == "loop" || r.key == kReconstructorKey;
}

bool safeInShell(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

std::string quoted(const std::string& word) {
    const bool safe = !word.empty() &&
                      std::all_of(word.begin(), word.end(), [](char c) { return safeInShell(c); });
    if (safe) {
        return word;
    }
    std::string text = "'";
    for (const char c : word) {
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A link's key or value as the browser's URLSearchParams reads it: "+" a space,
// "%41" the byte 0x41, a "%" not followed by two hex digits itself.
std::string decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> SettingRow::write(const FrameRequest& request) const {
    if (writeAs) {
        return writeAs(request);
    }
    const std::int64_t value = get(request);
    const bool asDefault =
        value == (range ? range->initial : std::int64_t{0}) || (highIn && value >= highIn(request));
    if (written == Written::OffDefault && asDefault) {
        return std::nullopt;
    }
    if (kind == WordKind::Name || kind == WordKind::Flag) {
        return std::string(names[static_cast<std::size_t>(value)]);
    }
    return valueText(*this, value);
}

bool SettingRow::read(FrameRequest& request, std::string_view text) const {
    if (readAs) {
        return readAs(request, text);
    }
    std::optional<std::int64_t> value;
    if (kind == WordKind::Name || kind == WordKind::Flag) {
        const auto found = std::find(names.begin(), names.end(), text);
        if (found != names.end()) {
            value = found - names.begin();
        }
    } else {
        value = valueOf(*this, text);
    }
    if (value) {
        set(request, *value);
    }
    return value.has_value();
}

std::string settingsJson() {
    static constexpr std::array<std::string_view, 6> kKinds = {"whole", "ladder", "hundredths",
                                                               "name",  "flag",   "list"};
    std::string json = "[";
    for (const SettingRow& r : kRows) {
        json += (json.size() == 1 ? "" : ", ") + std::string("{\"key\": \"") + std::string(r.key) +
                "\", \"option\": \"" + std::string(r.optionName()) + "\", \"kind\": \"" +
                std::string(kKinds[static_cast<std::size_t>(r.kind)]) + "\"";
        if (r.range) {
            json += ", \"low\": " + number(r.range->low) + ", \"high\": " + number(r.range->high) +
                    ", \"initial\": " + number(r.range->initial) + ", \"step\": " + number(r.step);
        }
        if (!r.names.empty()) {
            json += ", \"names\": [";
            for (std::size_t i = 0; i < r.names.size(); ++i) {
                json += (i == 0 ? "\"" : ", \"") + std::string(r.names[i]) + "\"";
            }
            json += "]";
        }
        json += "}";
    }
    return json + "]";
}

std::string controlsJson(const FrameRequest& request) {
    std::string json = "[";
    for (const SettingRow& r : kRows) {
        if (!r.get) {
            continue;
        }
        // A control whose top follows the request shows a value above it at the top.
        const std::int64_t high = r.highIn ? r.highIn(request) : 0;
        const std::int64_t value = r.highIn ? std::min(r.get(request), high) : r.get(request);
        json += (json.size() == 1 ? "" : ", ") + std::string("{\"key\": \"") + std::string(r.key) +
                "\", \"value\": " + number(value) +
                (r.highIn ? ", \"high\": " + number(high) : std::string()) +
                ", \"applies\": " + (applies(r, request) ? "true" : "false") + "}";
    }
    return json + "]";
}

std::span<const SettingRow> settingRows() {
    return kRows;
}

const SettingRow* settingRow(std::string_view key) {
    for (const SettingRow& r : kRows) {
        if (r.key == key) {
            return &r;
        }
    }
    return nullptr;
}

bool applies(const SettingRow& r, const FrameRequest& request) {
    const ModeRule& rule = modeRule(request.wavefront.mode);
    if (r.modes != nullptr && !(rule.*r.modes)) {
        return false;
    }
    switch (r.needs) {
        case Needs::Nothing:
            return true;
        case Needs::Uniform:
            return !detectorReads(request);
        case Needs::Photons:
            return detectorReads(request);
        case Needs::Loop:
            return loopCloses(request);
        case Needs::Measured:
            return loopCloses(request) &&
                   request.calibration.reconstructor == Reconstructor::Measured;
    }
    return false;
}

ReadWords readWords(const std::vector<std::pair<std::string, std::string>>& words,
                    const FrameRequest& start) {
    ReadWords out;
    out.request = start;
    std::map<std::string, std::string, std::less<>> given;  // looked up by the rows' keys
    std::vector<std::string> repeated;
    for (const auto& [key, value] : words) {
        if (given.contains(key)) {
            repeated.push_back(key);
        }
        given[key] = value;
    }
    for (const std::string& key : repeated) {
        if (given.erase(key) > 0) {
            out.ignored.emplace_back(key, "given twice");
        }
    }
    const auto take = [&](const SettingRow& r) {
        const auto found = given.find(r.key);
        if (found == given.end()) {
            return;
        }
        out.hasSetting = true;
        if (!applies(r, out.request)) {
            out.ignored.emplace_back(found->first, "does not apply");
        } else if (!r.read(out.request, found->second)) {
            out.ignored.emplace_back(found->first, "not a value it takes");
        } else if (r.key == kSeedRange.key) {
            out.seedGiven = true;
        }
        given.erase(found);
    };
    for (const SettingRow& r : kRows) {
        if (scopes(r)) {
            take(r);
        }
    }
    for (const SettingRow& r : kRows) {
        if (!scopes(r)) {
            take(r);
        }
    }
    for (const auto& [key, value] : given) {
        out.ignored.emplace_back(key, "unknown");
    }
    // "modes=16" with 16 lenslets keeps them all, as the default does: stored as it,
    // so that more lenslets later are all kept too.
    for (const SettingRow& r : kRows) {
        if (r.highIn) {
            r.set(out.request, r.fromControl(r.get(out.request), r.highIn(out.request)));
        }
    }
    // In the words' own order, as a reader of the link sees them.
    std::stable_sort(out.ignored.begin(), out.ignored.end(), [&](const auto& a, const auto& b) {
        const auto at = [&](const std::string& key) {
            return std::find_if(words.begin(), words.end(),
                                [&](const auto& w) { return w.first == key; }) -
                   words.begin();
        };
        return at(a.first) < at(b.first);
    });
    return out;
}

std::vector<std::pair<std::string, std::string>> writeWords(const FrameRequest& request) {
    std::vector<std::pair<std::string, std::string>> words;
    for (const SettingRow& r : kRows) {
        if (!applies(r, request)) {
            continue;
        }
        if (Text value = r.write(request)) {
            words.emplace_back(std::string(r.key), std::move(*value));
        }
    }
    return words;
}

std::string linkOf(const FrameRequest& request,
                   const std::vector<std::pair<std::string, std::string>>& extra) {
    std::string link = "#";
    auto words = writeWords(request);
    words.insert(words.end(), extra.begin(), extra.end());
    for (const auto& [key, value] : words) {
        link += (link.size() == 1 ? "" : "&") + key + "=" + value;
    }
    return link;
}

std::vector<std::pair<std::string, std::string>> linkWords(std::string_view hash) {
    if (hash.starts_with('#')) {
        hash.remove_prefix(1);
    }
    std::vector<std::pair<std::string, std::string>> words;
    for (std::size_t start = 0; start < hash.size();) {
        const std::size_t amp = std::min(hash.find('&', start), hash.size());
        const std::string_view part = hash.substr(start, amp - start);
        start = amp + 1;
        if (part.empty()) {
            continue;
        }
        const std::size_t equals = std::min(part.find('='), part.size());
        words.emplace_back(decoded(part.substr(0, equals)),
                           equals < part.size() ? decoded(part.substr(equals + 1)) : "");
    }
    return words;
}

std::vector<std::string> commandWords(const FrameRequest& request, const std::string& output) {
    std::vector<std::string> words;
    for (const auto& [key, value] : writeWords(request)) {
        const SettingRow& r = row(key);
        words.push_back("--" + std::string(r.optionName()));
        if (r.kind != WordKind::Flag) {
            words.push_back(value);
        }
    }
    words.push_back("--output");
    words.push_back(output);
    return words;
}

std::string shellLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + quoted(word);
    }
    return line;
}

std::string hundredthsText(std::int64_t value) {
    const std::int64_t size = value < 0 ? -value : value;
    const std::int64_t cents = size % 100;
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(size / 100);
    text += cents < 10 ? ".0" : ".";
    text += std::to_string(cents);
    return text;
}

std::string rangeText(const Range& range) {
    return std::to_string(range.low) + " to " + std::to_string(range.high);
}

}  // namespace sensor
