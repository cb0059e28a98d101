/*
 * Builds the table of command-line options and the sentences the exporter says about them, in the
 * help and in error lines. The settings' entries are generated from the sensor's rows, so their
 * ranges, defaults and modes are worded from the same data for both uses; the exporter's own
 * options are written out by hand in makeTable. parseOptions looks an option up with findOption,
 * then either hands its word to the sensor through `setting` or calls `apply` at once. When the
 * sensor turns a word down, refusal() words the reason. The table is built once and its entries
 * are handed out by address.
 */
#include "exporter/option_table.h"

#include <algorithm>
#include <charconv>

#include "exporter/gif_file.h"
#include "sensor/calibration.h"
#include "sensor/wavefront.h"

namespace exporter {

namespace {

using sensor::ModeRule;
using sensor::Needs;
using sensor::SettingRow;
using sensor::WordKind;

// `phrase` with its spaces made ones the help is not wrapped at.
std::string unbroken(std::string_view phrase) {
    // kNoBreak can be more than one byte, so the result may be longer than `phrase`; measure a
    // text before it goes through here.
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

// The key must be one of the rows' keys, since the pointer found is dereferenced without a test.
std::string optionOf(std::string_view key) {
    return optionName(*sensor::settingRow(key));
}

// "a, b or c".
std::string listed(std::span<const std::string_view> names, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // `last` brings its own spaces, as in " or ". It goes before the final name only, and a
        // single name gets no separator because i == 0 is tested first.
        text += i == 0 ? "" : (i + 1 == names.size() ? std::string(last) : ", ");
        text += names[i];
    }
    return text;
}

// "1 for flat, tilt and defocus, 2 for coma and spherical, 3 for turbulence": the
// modes' own values of a ModeRule member, in the rules' order, where `among` holds.
std::string perMode(std::int32_t ModeRule::*value, bool ModeRule::*among) {
    // Each value is printed once, where its first mode stands in the rules; `done` holds the
    // values already printed. For modes valued 1, 1, 2, 1 the first gathers all three 1s, the
    // second is skipped, the third prints 2 and the fourth is skipped. Unlike in modeList, `among`
    // must not be null.
    std::string text;
    std::vector<std::int32_t> done;
    for (const ModeRule& rule : sensor::kModeRules) {
        if (!(rule.*among) || std::find(done.begin(), done.end(), rule.*value) != done.end()) {
            continue;
        }
        done.push_back(rule.*value);
        std::vector<std::string_view> names;
        for (const ModeRule& other : sensor::kModeRules) {
            if (other.*among && other.*value == rule.*value) {
                names.push_back(other.name);
            }
        }
        text += (text.empty() ? "" : ", ") + std::to_string(rule.*value) + " for " +
                listed(names, " and ");
    }
    return text;
}

// A Hundredths row keeps its numbers as whole hundredths: a step of 5 there means 0.05, while in a
// Whole row it means 5.
std::string stepText(const SettingRow& row) {
    return row.kind == WordKind::Hundredths ? sensor::hundredthsText(row.step)
                                            : std::to_string(row.step);
}

// The values a row takes, as the help and the refusals say them.
std::string valuesText(const SettingRow& row) {
    // A step of 1 is the finest a row can have and goes unsaid. Only the Whole and Hundredths
    // texts mention steps.
    const std::string steps = row.step > 1 ? " in steps of " + stepText(row) : "";
    switch (row.kind) {
        case WordKind::Whole:
            return sensor::rangeText(*row.range) + steps;
        case WordKind::Ladder:
            return "1, 2 or 5 times a power of ten from " + sensor::rangeText(*row.range);
        case WordKind::Hundredths:
            return "a decimal from " + sensor::hundredthsText(row.range->low) + " to " +
                   sensor::hundredthsText(row.range->high) + steps;
        case WordKind::Name:
            return listed(row.names, " or ");
        case WordKind::List:
            return "each " + sensor::rangeText(*row.range) + ", separated by commas";
        // A flag has no values to list; helpOf leaves out the comma when this text is empty.
        case WordKind::Flag:
            return {};
    }
    return {};
}

// Two rows have a default that depends on the mode, so they are caught by key before the kind is
// looked at; range->initial is not used for them. A Name row's default is its first name, so the
// order of its names matters. Lists and flags give an empty text, and helpOf then writes no
// default.
std::string defaultText(const SettingRow& row) {
    if (row.key == sensor::kWindRange.key) {
        return perMode(&ModeRule::wind, &ModeRule::drifts);
    }
    if (row.key == sensor::kExaggerationRange.key) {
        return "the mode's own, " + perMode(&ModeRule::exaggeration, &ModeRule::wavefront);
    }
    switch (row.kind) {
        case WordKind::Whole:
        case WordKind::Ladder:
            return std::to_string(row.range->initial);
        case WordKind::Hundredths:
            return sensor::hundredthsText(row.range->initial);
        case WordKind::Name:
            return std::string(row.names.front());
        default:
            return {};
    }
}

// What a row needs beyond its modes, as an option: "--loop".
std::string needsText(Needs needs) {
    const std::string photons = optionOf(sensor::kNoiseSourceKey) + " " +
                                std::string(sensor::noiseSourceName(sensor::NoiseSource::Photons));
    switch (needs) {
        case Needs::Nothing:
            return {};
        // Uniform shares the photon text because it is said the other way round: the callers put
        // "not with" or "cannot be used with" before it, where Photons gets "only with".
        case Needs::Uniform:
        case Needs::Photons:
            return photons;
        case Needs::Loop:
            return optionOf("loop");
        case Needs::Measured:
            return optionOf("loop") + " " + optionOf(sensor::kReconstructorKey) + " " +
                   std::string(sensor::reconstructorName(sensor::Reconstructor::Measured));
    }
    return {};
}

// "; flat, tilt, ... and sinusoid only; only with --loop": where a row applies.
std::string whereItApplies(const SettingRow& row) {
    std::string text;
    // Null `modes` means the row applies in every mode, so nothing is said. The space before
    // "only" is unbroken to keep the word on the line of the last mode's name.
    if (row.modes) {
        text += "; " + modeList(row.modes, " and ") + unbroken(" only");
    }
    if (row.needs == Needs::Uniform) {
        text += "; not with " + unbroken(needsText(row.needs));
    } else if (row.needs != Needs::Nothing) {
        text += "; " + unbroken("only with " + needsText(row.needs));
    }
    return text;
}

// The parts follow a fixed order: the row's own help, its values, a schedule example, the default,
// the row's detail, and where it applies. The row's texts have to read well in that sequence.
std::string helpOf(const SettingRow& row) {
    std::string help(row.help);
    if (const std::string values = valuesText(row); !values.empty()) {
        help += ", " + values;
    }
    if (row.scheduled) {
        // The example changes to the top of a whole range, or to three times the default.
        const std::string first = defaultText(row);
        // A Hundredths row that starts at 50 gives "0.50,30:1.50", and a Whole row from 1 up to 2
        // gives "1,30:2". A scheduled Hundredths row should thus have a range that reaches three
        // times its default, or the help shows a value outside it.
        const std::string then = row.kind == WordKind::Hundredths
                                     ? sensor::hundredthsText(3 * row.range->initial)
                                     : std::to_string(row.range->high);
        help += ", or its changes while the loop runs, such as " + first + ",30:" + then + " (" +
                first + ", then " + then + " from " + unbroken("frame 30") + " on)";
    }
    // The seed and the calibration step show no default, although their range has an initial
    // value: a seed left out is drawn at random for the run. For the others, a default of up to 11
    // characters makes a phrase of at most 9 + 11 + 1 = 21, short enough to keep whole; a longer
    // one, such as a list per mode, has to wrap.
    if (const std::string initial = defaultText(row);
        !initial.empty() && row.key != sensor::kSeedRange.key &&
        row.key != sensor::kCalibrationStepRange.key) {
        // A short default stays on one line with its word.
        help += " " + (initial.size() < 12 ? unbroken("(default " + initial + ")")
                                           : "(default " + initial + ")");
    }
    return help + std::string(row.detail) + whereItApplies(row);
}

// `apply` stays empty here, so a caller must test `setting` first, as parseOptions does. A flag's
// empty placeholder is what makes takesValue() false. The entry keeps the row's address, so the
// row must outlive the table.
OptionSpec settingOption(const SettingRow& row) {
    return {
        .name = optionName(row),
        .placeholder = row.kind == WordKind::Flag ? std::string() : std::string(row.placeholder),
        .help = helpOf(row),
        .setting = &row};
}

using Apply = std::function<std::optional<std::string>(Options&, const std::string&)>;

// The member pointer is captured, not an Options object: the options to fill come with each call.
// A path is taken as it is, and a later one replaces an earlier one; checkTogether looks at the
// names once all are in.
Apply storing(std::string Options::*file) {
    return [file](Options& o, const std::string& path) -> std::optional<std::string> {
        o.*file = path;
        return std::nullopt;
    };
}

std::vector<OptionSpec> makeTable() {
    std::vector<OptionSpec> table;
    for (const SettingRow& row : sensor::settingRows()) {
        table.push_back(settingOption(row));
    }
    const sensor::Range& count = sensor::kAnimationRange;
    // The GIF delay is counted in hundredths of a second, so 5 would be shown as 50 ms.
    const std::string frameDelayMs = std::to_string(GifFile::kDelayHundredths * 10);
    const std::vector<OptionSpec> own = {
        {.name = "--" + std::string(count.key),
         .placeholder = "COUNT",
         .help = "an animated GIF of frames K to K + COUNT - 1, " + sensor::rangeText(count) +
                 ", " + frameDelayMs + " ms each, looping; needs a .gif output",
         .apply = [](Options& o, const std::string& text) -> std::optional<std::string> {
             std::int32_t value{};
             const char* end = text.data() + text.size();
             // from_chars stops at the first character it cannot use, so `stop` must have reached
             // the end: "10x" stops at the x and is refused. It skips no spaces and takes no plus
             // sign, and a number too large for 32 bits comes back as an error rather than
             // wrapped.
             const auto [stop, error] = std::from_chars(text.data(), end, value);
             if (text.empty() || error != std::errc{} || stop != end ||
                 !sensor::kAnimationRange.contains(value)) {
                 return "option --frames needs a whole number from " +
                        sensor::rangeText(sensor::kAnimationRange);
             }
             o.frames = value;
             return std::nullopt;
         }},
        {.name = "--output",
         .placeholder = "FILE",
         .help = "image to write; .png, .bmp or .ppm (.gif with --frames)",
         .apply = storing(&Options::output)},
        {.name = "--table",
         .placeholder = "FILE.csv",
         .help = "also write the frame's numbers, one row per lenslet " +
                 unbroken("(not with --frames)"),
         .apply = storing(&Options::table)},
        {.name = "--series",
         .placeholder = "FILE.csv",
         .help = "also write the run's figures, one row per frame from 0 to the last one "
                 "written: the incoming, error and residual RMS in rad, the Strehl ratio "
                 "(exact and Marechal's), the clamped actuators, then the three RMS in px" +
                 std::string("; ") + modeList(&ModeRule::wavefront, " and ") + unbroken(" only"),
         .apply = storing(&Options::series)},
        {.name = "--calibration",
         .placeholder = "FILE.csv",
         .help = "also write the mirror's interaction matrix measured by a push-pull "
                 "calibration through the sensor: one row per lenslet, one column per actuator, "
                 "px of spot displacement per px of push" +
                 std::string("; ") + modeList(&ModeRule::wavefront, " and ") + unbroken(" only"),
         .apply = storing(&Options::calibration)},
        {.name = "--help",
         .alias = "-h",
         .help = "show this help",
         .apply = [](Options& o, const std::string&) -> std::optional<std::string> {
             // parseOptions tests this flag right after the call and returns, so later arguments
             // are not read.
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
    table.insert(table.end(), own.begin(), own.end());
    return table;
}

}  // namespace

// The table is built on the first call and never changed afterwards, so the pointers findOption
// returns stay good for the rest of the run.
const std::vector<OptionSpec>& optionTable() {
    static const std::vector<OptionSpec> table = makeTable();
    return table;
}

// The match is exact, letter case included. The test for an empty alias matters: without it an
// empty argument would match the first option that has no alias instead of being unknown.
const OptionSpec* findOption(std::string_view spelling) {
    for (const OptionSpec& option : optionTable()) {
        if (option.name == spelling || (!option.alias.empty() && option.alias == spelling)) {
            return &option;
        }
    }
    return nullptr;
}

// This is the row's option name, which need not be its key: parseOptions passes the key to the
// sensor, and messages show this name.
std::string optionName(const SettingRow& row) {
    return "--" + std::string(row.optionName());
}

// `reason` comes from sensor::readWords and is compared as text, so the two phrases below must
// match its wording exactly. Any other reason is taken as a bad value and answered with what the
// row accepts.
std::string refusal(const SettingRow& row, std::string_view reason,
                    const sensor::FrameRequest& request) {
    const std::string name = "option " + optionName(row);
    if (reason == "given twice") {
        return name + " is given twice";
    }
    if (reason == "does not apply") {
        // The mode is blamed before the other needs, so a row that fails on both names the mode.
        // `modes` is tested first because a null member pointer cannot be applied to the rule.
        if (row.modes && !(sensor::modeRule(request.wavefront.mode).*row.modes)) {
            return name + " applies only to " + optionOf("wavefront") + " " +
                   modeList(row.modes, " or ");
        }
        if (row.needs == Needs::Uniform) {
            return name + " cannot be used with " + needsText(row.needs);
        }
        return name + " applies only with " + needsText(row.needs);
    }
    switch (row.kind) {
        case WordKind::Name:
            return name + " needs " + (row.names.size() > 3 ? "one of " : "") + valuesText(row);
        case WordKind::List:
            // The count depends on the lenslets in the request, which is why the whole request is
            // passed in and not just the row.
            return name + " needs exactly " + std::to_string(request.settings.lenslets) +
                   " whole numbers from " + sensor::rangeText(*row.range) +
                   " (one per lenslet), separated by commas";
        case WordKind::Ladder:
            return name + " needs one of 10, 20, 50, 100, 200, 500 ... 1000000 (" +
                   valuesText(row) + ")";
        case WordKind::Hundredths:
            return name + " needs " + valuesText(row) + ", such as 0.5 or 1.25" +
                   (row.scheduled ? ", or a schedule such as 0.50,30:2.05 (the frames rising, "
                                    "each value a change)"
                                  : "");
        case WordKind::Whole:
            // The last step depends on the number of lenslets, so the row's fixed range cannot
            // state it. By the formula in the message, 4 lenslets make 2 x (4 + 1) = 10 steps,
            // numbered 0 to 9.
            if (row.key == sensor::kCalibrationStepRange.key) {
                return name + " needs a whole number from 0 to " +
                       std::to_string(sensor::calibrationStepCount(request.settings.lenslets) - 1) +
                       " (2 (N + 1) steps)";
            }
            return name + " needs a whole number from " + valuesText(row) +
                   (row.scheduled ? ", or a schedule such as 1,30:2 (the frames rising, each "
                                    "value a change)"
                                  : "");
        case WordKind::Flag:
            return name + " takes no value";
    }
    return name + " is refused";
}

std::string modeList(bool ModeRule::*uses, std::string_view lastSeparator) {
    std::vector<std::string_view> names;
    for (const ModeRule& rule : sensor::kModeRules) {
        // The null test comes first, since a null member pointer must not be applied to a rule.
        if (!uses || rule.*uses) {
            names.push_back(rule.name);
        }
    }
    return listed(names, lastSeparator);
}

}  // namespace exporter
