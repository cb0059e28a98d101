/*
 * Feeds argument lists to parseOptions and checks the ParseResult that comes back, which holds
 * either the parsed options or an error text. The first tests use command lines written out by
 * hand. The ExporterRules tests build theirs from the sensor rule tables and from optionTable, so
 * a new mode, range or option is picked up by the loops. There, needed, modesOf and spelled supply
 * what an option requires around it before it can be judged on its own. The last test checks the
 * usage text against the same option table.
 */
#include "exporter/options.h"

#include <gtest/gtest.h>

#include <sstream>

#include <array>
#include <cstdio>
#include <map>

#include "exporter/option_table.h"

namespace exporter {
namespace {

using Args = std::vector<std::string>;

// Turns a command line into one string for failure messages. Nothing is quoted, so an argument
// such as " 3" shows only as an extra space.
std::string joined(const Args& args) {
    std::string text;
    for (const std::string& arg : args) {
        // The separator is added only once there is text, so {"--output", "a.png"} becomes
        // "--output a.png" with no leading space. An empty argument further on still adds its
        // separator.
        text += (text.empty() ? "" : " ") + arg;
    }
    return text;
}

// Covers command lines that must be accepted: the defaults when only the output is given,
// "--name=value" beside "--name value", each palette name, a displacement list and a request for
// help.
TEST(ExporterOptions, DefaultsAndBothSpellings) {
    const ParseResult plain = parseOptions({"--output", "a.png"});
    // ASSERT stops the test here when parsing failed. The lines below dereference the options,
    // which are not there after a refusal.
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->request.settings.lenslets, 3);
    EXPECT_EQ(plain.options->request.settings.noise, 70);
    EXPECT_FALSE(plain.options->seedGiven);
    EXPECT_FALSE(plain.options->request.displacements);
    EXPECT_EQ(plain.options->request.palette, sensor::Palette::Classic);

    // The values differ from the defaults of 3 and 70, so a parser that dropped them would be
    // noticed. The seed is 2^32 - 1, which does not fit a signed 32-bit number. The output path
    // has a dot in its directory and a capital extension, so the format must come from the end of
    // the name, whatever its case.
    const ParseResult full = parseOptions({"--lenslets=64", "--noise", "0", "--seed=4294967295",
                                           "--output", "dir.x/Frame.PPM", "--table", "t.csv"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_EQ(full.options->request.settings.lenslets, 64);
    EXPECT_EQ(full.options->request.settings.noise, 0);
    EXPECT_EQ(full.options->request.seed, 4294967295u);
    EXPECT_EQ(full.options->format, ImageFormat::Ppm);
    EXPECT_EQ(full.options->table, "t.csv");

    // std::pair deduces const char* from the literals despite their different lengths, so the
    // three elements share one type, as the braced list requires.
    for (const auto& [name, palette] : {std::pair{"classic", sensor::Palette::Classic},
                                        std::pair{"projector", sensor::Palette::Projector},
                                        std::pair{"colour-blind", sensor::Palette::ColourBlind}}) {
        const ParseResult coloured =
            parseOptions({"--palette=" + std::string(name), "--output", "a.png"});
        ASSERT_TRUE(coloured.options) << coloured.error;
        EXPECT_EQ(coloured.options->request.palette, palette) << name;
    }

    // Three values are right here because the lenslet count is left at its default of 3. 240 and
    // -240 are the two ends of the allowed range, and the comparison also fixes the order of the
    // values.
    const ParseResult given = parseOptions({"--displacements", "240,-240,0", "--output", "f.bmp"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->request.displacements, (std::vector<std::int32_t>{240, -240, 0}));
    EXPECT_EQ(given.options->format, ImageFormat::Bmp);

    for (const char* help : {"--help", "-h"}) {
        // Help is granted although --output is missing and an unknown option follows. Without the
        // help option, either of these would be refused.
        const ParseResult asked = parseOptions({"--lenslets", "4", help, "--frobnicate"});
        ASSERT_TRUE(asked.options) << help << ": " << asked.error;
        EXPECT_TRUE(asked.options->help) << help;
    }
}

// Every command line refused on its own account, with (a distinctive part of) its
// one error line. Values past the ends of a range are in ExporterRules below.
TEST(ExporterOptions, RejectedCommandLines) {
    // One refused command line, with a text that must occur somewhere in its error.
    struct Case {
        Args args;
        std::string error;
    };
    // Most rows break one rule and keep the rest valid, so that the expected error is the one
    // reported. The number of displacements follows --lenslets: with 4 lenslets, "1,2,3" is
    // refused with "exactly 4". An empty value after the equals sign counts as a bad value and not
    // as a missing one. "png" and "dir.png/frame" show that the extension must belong to the file
    // name and follow a dot.
    const Case cases[] = {
        {{"--frobnicate", "--output", "a.png"}, "unknown option --frobnicate (see --help)"},
        {{"-h=1"}, "unknown option -h=1"},
        {{"--output"}, "option --output needs a value"},
        {{"--output", "a.png", "--lenslets"}, "option --lenslets needs a value"},
        {{"--lenslets", "3x", "--output", "a.png"}, "option --lenslets needs a whole number"},
        {{"--lenslets", " 3", "--output", "a.png"}, "option --lenslets needs a whole number"},
        {{"--lenslets", "+3", "--output", "a.png"}, "option --lenslets needs a whole number"},
        {{"--lenslets=", "--output", "a.png"}, "option --lenslets needs a whole number"},
        {{"--wavefront", "tilt", "--amplitude", "1.5", "--output", "a.png"},
         "option --amplitude needs a whole number"},
        {{"--wavefront", "turbulence", "--d-over-r0", "7.5", "--output", "a.png"},
         "option --d-over-r0 needs a whole number"},
        {{"--displacements", "1,,2", "--output", "a.png"},
         "option --displacements needs exactly 3 whole numbers"},
        {{"--displacements", "1,2,", "--output", "a.png"},
         "option --displacements needs exactly 3 whole numbers"},
        {{"--lenslets", "4", "--displacements", "1,2,3", "--output", "a.png"},
         "option --displacements needs exactly 4 whole numbers from -240 to 240"},
        {{"--seed", "1", "--displacements", "1,2,3", "--output", "a.png"},
         "options --seed and --displacements cannot be used together"},
        {{"--seed", "1", "--displacements", "1,2,3", "--wavefront", "defocus", "--output", "a.png"},
         "options --seed and --displacements cannot be used together"},
        {{"--wavefront", "zernike", "--output", "a.png"}, "option --wavefront needs one of "},
        {{"--palette", "Projector", "--output", "a.png"},
         "option --palette needs classic, projector or colour-blind"},
        {{"--palette=", "--output", "a.png"}, "option --palette needs classic, projector or"},
        {{"--palette", "colour blind", "--output", "a.png"}, "option --palette needs classic"},
        {{"--wavefront", "Defocus", "--output", "a.png"}, "option --wavefront needs one of "},
        // Without --wavefront the mode is random; the mode may come after its settings.
        {{"--amplitude", "3", "--output", "a.png"}, "option --amplitude applies only to"},
        {{"--d-over-r0", "8", "--output", "a.png"}, "option --d-over-r0 applies only to"},
        {{"--wind", "4", "--wavefront", "tilt", "--output", "a.png"},
         "option --wind applies only to"},
        {{"--lenslets", "4"}, "option --output is required"},
        {{"--output", "a.jpg"}, "option --output needs a file name ending in .png, .bmp or .ppm"},
        {{"--output", "png"}, "option --output needs a file name ending in"},
        {{"--output", "dir.png/frame"}, "option --output needs a file name ending in"},
        {{"--output", "a.tiff"}, ".png, .bmp or .ppm, or .gif with --frames"},
        {{"--output", "a.png", "--table", "a.png"}, "option --table must name a different file"},
        {{"--frames", "2", "--output", "a.png"}, "option --frames needs an --output file ending"},
        {{"--output", "a.gif"}, "option --output FILE.gif needs --frames COUNT"},
        {{"--frames", "2", "--output", "a.gif", "--table", "a.csv"},
         "option --table cannot be used with --frames"},
        // The loop's settings need the loop; an option without a value takes none.
        {{"--wavefront", "tilt", "--gain", "0.5", "--output", "a.png"},
         "option --gain applies only with --loop"},
        {{"--wavefront", "tilt", "--delay", "2", "--output", "a.png"},
         "option --delay applies only with --loop"},
        {{"--wavefront", "tilt", "--loop=1", "--output", "a.png"}, "option --loop takes no value"},
        {{"--help=yes"}, "option --help takes no value"},
        {{"--wavefront", "tilt", "--loop", "--output", "a.png", "--gain"},
         "option --gain needs a value"},
        {{"--wavefront", "coma", "--loop", "--gain", "0.51", "--output", "a.png"},
         "option --gain needs a decimal from 0.00 to 2.50 in steps of 0.05"},
        {{"--wavefront", "coma", "--exaggeration", "1.5", "--output", "a.png"},
         "option --exaggeration needs a whole number"},
        {{"--wavefront", "coma", "--loop", "--delay", "1.0", "--output", "a.png"},
         "option --delay needs a whole number"},
        {{"--wavefront", "flat", "--series", "a.png", "--output", "a.png"},
         "option --series must name a different file"},
        {{"--wavefront", "flat", "--series", "t.csv", "--output", "a.png", "--table", "t.csv"},
         "option --series must name a different file"},
    };
    for (const Case& c : cases) {
        const ParseResult result = parseOptions(c.args);
        EXPECT_FALSE(result.options) << joined(c.args);
        // The text is searched for anywhere in the error, because some rows give a middle part,
        // such as the list of extensions for "a.tiff".
        EXPECT_NE(result.error.find(c.error), std::string::npos)
            << joined(c.args) << "\nerror was: " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

// Three frames starting at F are F, F + 1 and F + 2. Starting at last - 2 therefore ends exactly
// on the last frame, while starting at last - 1 would need frame last + 1.
TEST(ExporterOptions, AnAnimationEndsNoLaterThanTheLastFrame) {
    const std::int64_t last = sensor::kFrameRange.high;
    // Only the first frame varies between the two calls, so the different outcome can come from
    // nothing else.
    const auto animation = [](std::int64_t first) {
        return parseOptions(
            {"--frame", std::to_string(first), "--frames", "3", "--output", "a.gif"});
    };
    const ParseResult ending = animation(last - 2);
    EXPECT_TRUE(ending.options) << ending.error;
    const ParseResult past = animation(last - 1);
    EXPECT_FALSE(past.options);
    EXPECT_NE(past.error.find("option --frames goes past frame " + std::to_string(last)),
              std::string::npos)
        << past.error;
}

// The exporter agrees with the rules every edition reads: a mode takes the
// amplitude, D/r0, the wind, the period and the phase exactly when its rule says it
// uses them.
TEST(ExporterRules, ModeSettingsAcceptedExactlyWhenTheModeUsesThem) {
    using Stored = std::int32_t (*)(const sensor::WavefrontOptions&);
    // Ties a setting's range to the rule flag that permits it and to a reader that fetches the
    // stored value. The readers capture nothing, which is what lets the lambdas below convert to
    // the plain function pointer type Stored.
    struct Setting {
        sensor::Range range;
        // A pointer to a member, not a value: it names which flag to read, and rule.*usedBy reads
        // that flag from whichever mode is being tried.
        bool sensor::ModeRule::*usedBy;
        Stored stored;
    };
    // The period and the phase share one flag, so a mode takes both or neither. The wind is read
    // through windOf, unlike the others, which are read from their fields.
    const Setting settings[] = {
        {sensor::kAmplitudeRange, &sensor::ModeRule::amplitude,
         [](const sensor::WavefrontOptions& w) { return w.amplitude; }},
        {sensor::kDOverR0Range, &sensor::ModeRule::turbulence,
         [](const sensor::WavefrontOptions& w) { return w.dOverR0; }},
        {sensor::kWindRange, &sensor::ModeRule::drifts,
         [](const sensor::WavefrontOptions& w) { return sensor::windOf(w); }},
        {sensor::kPeriodRange, &sensor::ModeRule::period,
         [](const sensor::WavefrontOptions& w) { return w.period; }},
        {sensor::kPhaseRange, &sensor::ModeRule::period,
         [](const sensor::WavefrontOptions& w) { return w.phase; }},
    };
    for (const sensor::ModeRule& rule : sensor::kModeRules) {
        for (const Setting& setting : settings) {
            // The option name is built from the range's key, so for these five settings the key
            // and the option must stay spelled alike.
            const std::string option = "--" + std::string(setting.range.key);
            // The far end, not the default, so that storing nothing would show.
            const Args args = {"--wavefront", std::string(rule.name),
                               option,        std::to_string(setting.range.high),
                               "--output",    "a.png"};
            const ParseResult result = parseOptions(args);
            // Member access binds tighter than the .* operator, so this reads
            // rule.*(setting.usedBy).
            if (rule.*setting.usedBy) {
                ASSERT_TRUE(result.options) << joined(args) << ": " << result.error;
                EXPECT_EQ(result.options->request.wavefront.mode, rule.mode) << joined(args);
                EXPECT_EQ(setting.stored(result.options->request.wavefront), setting.range.high)
                    << joined(args);
                // The checks below are for refusals and need an error text, so an accepted mode is
                // finished here.
                continue;
            }
            ASSERT_FALSE(result.options) << joined(args);
            const std::string prefix = "option " + option + " applies only to --wavefront ";
            // This must be an ASSERT: the next line cuts the error at the prefix's length, and
            // substr throws when the error is shorter than that.
            ASSERT_EQ(result.error.substr(0, prefix.size()), prefix) << result.error;
            const std::string listed = result.error.substr(prefix.size());
            // The list of modes in the error is checked in both directions: a mode that uses the
            // setting must be named, and one that does not must be absent. The search is for plain
            // text, so the check relies on no mode's name being part of another's.
            for (const sensor::ModeRule& other : sensor::kModeRules) {
                EXPECT_EQ(listed.find(other.name) != std::string::npos, other.*setting.usedBy)
                    << other.name << " in: " << result.error;
            }
        }
    }
    // A mode that does not exist is answered with the names of all those that do, so a mode added
    // to the rules must also reach this error.
    const ParseResult unknown = parseOptions({"--wavefront", "zernike", "--output", "a.png"});
    for (const sensor::ModeRule& rule : sensor::kModeRules) {
        EXPECT_NE(unknown.error.find(rule.name), std::string::npos) << unknown.error;
    }
}

// What a setting needs beyond its mode, as options.
Args needed(const OptionSpec& option) {
    // An option without a setting has no needs. In each list the option that can itself be refused
    // by mode comes first, because the mode test below looks at the first element to see which
    // name the error may carry.
    switch (option.setting ? option.setting->needs : sensor::Needs::Nothing) {
        case sensor::Needs::Photons:
            return {"--noise-source", "photons"};
        case sensor::Needs::Loop:
            return {"--loop"};
        case sensor::Needs::Measured:
            // The measured reconstructor is itself a setting of the loop, so --loop has to come
            // with it.
            return {"--loop", "--reconstructor", "measured"};
        // A new kind of need without a case of its own ends up here and adds no arguments, so the
        // tests would then try its options without what they require.
        default:
            return {};
    }
}

// Returns a pointer to the ModeRule flag that governs the option, to be applied to a rule with .*,
// or null when the option is not limited to certain modes. Callers must test for null before
// applying it.
bool sensor::ModeRule::*modesOf(const OptionSpec& option) {
    return option.setting ? option.setting->modes : nullptr;
}

// A value as its option spells it: the gain and the misregistration, held in
// hundredths, as a decimal ("%.2f" in the tests' C locale), any other as a whole
// number.
std::string spelled(const sensor::Range& range, std::int64_t value) {
    // Ranges are told apart by key. A gain of 5 is spelled "0.05" and 250 is spelled "2.50", while
    // an amplitude of 5 stays "5".
    if (range.key != sensor::kGainRange.key && range.key != sensor::kMisregistrationRange.key) {
        return std::to_string(value);
    }
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.2f", static_cast<double>(value) / 100.0);
    // The return type is std::string, so the characters up to the terminating zero are copied out
    // before the local array goes away.
    return text.data();
}

// The options that apply to some modes only are accepted in exactly those, given
// what they need: the amplitude, the turbulence's settings, and the loop's and the
// curves' settings, which every mode with a wavefront takes and the random mode
// refuses.
TEST(ExporterRules, ModeOnlyOptionsAcceptedExactlyWhereTheirRuleSays) {
    // A value each one accepts; an option added to the table needs one here.
    const std::map<std::string, std::string> samples = {{"--amplitude", "-60"},
                                                        {"--d-over-r0", "30"},
                                                        {"--wind", "40"},
                                                        {"--exaggeration", "10"},
                                                        {"--loop", ""},
                                                        {"--gain", "2.5"},
                                                        {"--delay", "2"},
                                                        {"--period", "8"},
                                                        {"--misregistration", "-0.9"},
                                                        {"--push", "100"},
                                                        {"--reconstructor", "measured"},
                                                        {"--modes", "1"},
                                                        {"--calibration-step", "3"},
                                                        {"--phase", "359"},
                                                        {"--noise-source", "photons"},
                                                        {"--photons", "1000000"},
                                                        {"--read-noise", "20"},
                                                        {"--spot-factor", "8"},
                                                        {"--window-pixels", "32"}};
    for (const OptionSpec& option : optionTable()) {
        const auto onlyFor = modesOf(option);
        // No flag means the option is not tied to modes, so there is nothing to compare.
        if (!onlyFor) {
            continue;
        }
        // Stops with a clear message when an option was added without a sample. Without this,
        // samples.at below would throw.
        ASSERT_TRUE(samples.contains(option.name)) << option.name << " has no sample value";
        for (const sensor::ModeRule& rule : sensor::kModeRules) {
            Args args = {"--wavefront", std::string(rule.name), option.name};
            // --loop takes no value, so its empty sample is never put on the command line. The
            // entry is there only to satisfy the check above.
            if (option.takesValue()) {
                args.push_back(samples.at(option.name));
            }
            // The local variable hides the function of the same name from its own initializer on,
            // so the call has to be qualified.
            const Args needed = exporter::needed(option);
            args.insert(args.end(), needed.begin(), needed.end());
            args.insert(args.end(), {"--output", "a.png"});
            const ParseResult result = parseOptions(args);
            // One comparison covers both outcomes: accepted where the flag is set, refused where
            // it is not.
            EXPECT_EQ(result.options.has_value(), rule.*onlyFor)
                << joined(args) << ": " << result.error;
            if (!(rule.*onlyFor)) {
                // The first refused of the option and what it needs is named.
                const auto names = [&](const std::string& name) {
                    // rfind with position 0 can match only at the start, so this asks whether the
                    // error begins with the text.
                    return result.error.rfind("option " + name + " applies only to --wavefront ",
                                              0) == 0;
                };
                // Either refusal is right, since both options may be barred from the mode. A
                // setting that needs photons can be turned down through --noise-source before it
                // is looked at itself.
                EXPECT_TRUE(names(option.name) || (!needed.empty() && names(needed.front())))
                    << result.error;
            }
        }
    }
}

// Both ends of every range the exporter has an option for are accepted, and one
// past either end is refused with the range in the error line.
TEST(ExporterRules, EveryRangeAcceptsItsEndsAndRefusesOnePast) {
    for (const sensor::Range& range : sensor::kAllRanges) {
        const std::string option = "--" + std::string(range.optionName());
        // A range without an option of that name gives null here and is skipped, as there is no
        // command line to try.
        const OptionSpec* spec = findOption(option);
        // A calibration step's range is N's (CalibrationStepsEndAtTheLastActuator).
        if (!spec || range.key == sensor::kCalibrationStepRange.key) {
            continue;
        }
        // --frames demands a .gif output, and a .gif output demands --frames, so only the
        // animation range gets that extension.
        Args context = {"--output", range.key == sensor::kAnimationRange.key ? "a.gif" : "a.png"};
        // The first mode that takes the option is enough here, because the previous test tries
        // each mode in turn.
        if (const auto onlyFor = modesOf(*spec)) {
            for (const sensor::ModeRule& rule : sensor::kModeRules) {
                if (rule.*onlyFor) {
                    context.insert(context.end(), {"--wavefront", std::string(rule.name)});
                    break;
                }
            }
        }
        const Args needed = exporter::needed(*spec);
        context.insert(context.end(), needed.begin(), needed.end());
        // Builds the command line for one value and returns it in printable form together with the
        // result, so that both loops below can report what they tried.
        const auto parse = [&](std::int64_t value) {
            std::string text = spelled(range, value);
            if (range.key == sensor::kDisplacementRange.key) {  // one value per lenslet
                // Counts from 1 because the text already holds one value. With the default of 3
                // lenslets, 240 becomes "240,240,240".
                for (std::int64_t i = 1; i < sensor::kLensletRange.initial; ++i) {
                    text += "," + std::to_string(value);
                }
            }
            Args args = {option, text};
            args.insert(args.end(), context.begin(), context.end());
            return std::pair{joined(args), parseOptions(args)};
        };
        for (const std::int64_t end : {range.low, range.high}) {
            const auto [line, result] = parse(end);
            EXPECT_TRUE(result.options) << line << ": " << result.error;
        }
        // The ends are spelled as the user would type them, so for the gain this is "from 0.00 to
        // 2.50".
        const std::string span =
            "from " + spelled(range, range.low) + " to " + spelled(range, range.high);
        // One past means one stored unit. For the gain that is one hundredth, so -1 is tried as
        // "-0.01" and 251 as "2.51".
        for (const std::int64_t past : {range.low - 1, range.high + 1}) {
            const auto [line, result] = parse(past);
            EXPECT_FALSE(result.options) << line;
            EXPECT_EQ(result.error.rfind("option " + option + " needs", 0), 0u) << result.error;
            EXPECT_NE(result.error.find(span), std::string::npos) << line << ": " << result.error;
        }
    }
}

// The detector's settings need the photons, the uniform picks' settings need the
// uniform source, and the photon count is a rung of the 1-2-5 ladder; each refusal
// names the option.
TEST(ExporterOptions, DetectorSettingsOnlyWhereTheyApply) {
    struct Case {
        Args args;
        std::string error;  // empty: accepted
    };
    // The rows leave out --output, which the loop below appends. 500 and 200 are rungs of the
    // ladder, being 5 and 2 times 100, while 300 is not.
    const std::vector<Case> cases = {
        {{"--wavefront", "flat", "--noise-source", "photons", "--photons", "500", "--read-noise",
          "3", "--spot-factor", "1", "--window-pixels", "4"},
         ""},
        {{"--wavefront", "sinusoid", "--period", "480", "--noise-source", "uniform", "--noise",
          "3"},
         ""},
        {{"--wavefront", "flat", "--photons", "500"}, "option --photons applies only with"},
        {{"--wavefront", "flat", "--noise-source", "uniform", "--read-noise", "2"},
         "option --read-noise applies only with --noise-source photons"},
        {{"--wavefront", "flat", "--noise-source", "photons", "--noise", "3"},
         "option --noise cannot be used with --noise-source photons"},
        {{"--wavefront", "tilt", "--noise-source", "photons", "--displacements", "1,2,3"},
         "option --displacements cannot be used"},
        {{"--wavefront", "flat", "--noise-source", "photons", "--photons", "300"},
         "option --photons needs one of"},
        {{"--noise-source", "photons"}, "option --noise-source applies only to --wavefront"},
        {{"--wavefront", "flat", "--noise-source", "light"}, "option --noise-source needs"},
        {{"--wavefront", "tilt", "--period", "20"}, "option --period applies only to"},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.insert(args.end(), {"--output", "a.png"});
        const ParseResult result = parseOptions(args);
        if (c.error.empty()) {
            EXPECT_TRUE(result.options) << joined(args) << ": " << result.error;
        } else {
            EXPECT_FALSE(result.options) << joined(args);
            // The error must begin with the expected text, which is stricter than the search in
            // RejectedCommandLines and makes sure that the option named first is the one at fault.
            EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << joined(args) << ": " << result.error;
        }
    }
    // The four numbers are all different, so two settings stored in each other's place would fail
    // the comparison of the whole struct.
    const ParseResult photons = parseOptions(
        {"--wavefront", "defocus", "--noise-source", "photons", "--photons", "200", "--read-noise",
         "7", "--spot-factor", "5", "--window-pixels", "9", "--output", "a.png"});
    ASSERT_TRUE(photons.options) << photons.error;
    EXPECT_EQ(photons.options->request.detector,
              (sensor::DetectorOptions{sensor::NoiseSource::Photons, 200, 7, 5, 9}));
}

// The gain is typed as a decimal in steps of 0.05 and held in hundredths.
TEST(ExporterOptions, GainIsADecimalInStepsOfFiveHundredths) {
    // --loop is there because the gain is refused without it, and the tilt because the random mode
    // refuses the loop.
    const auto parse = [](const std::string& gain) {
        return parseOptions({"--wavefront", "tilt", "--loop", "--gain", gain, "--output", "a.png"});
    };
    // Further zeros do not matter: "0.5", "0.50" and "0.500" all give 50. What counts is the value
    // in hundredths, which must be a multiple of 5.
    const std::pair<std::string, std::int32_t> accepted[] = {
        {"0", 0},      {"0.0", 0}, {"0.05", 5},   {"0.5", 50},  {"0.50", 50},
        {"0.500", 50}, {"1", 100}, {"1.25", 125}, {"2.5", 250}, {"2.50", 250},
    };
    for (const auto& [text, hundredths] : accepted) {
        const ParseResult result = parse(text);
        ASSERT_TRUE(result.options) << text << ": " << result.error;
        EXPECT_EQ(result.options->request.loop.gain, hundredths) << text;
    }
    // "2.55" is on a step but above the range, and "0.501" is within the range but off the steps.
    // "1e-1", "0x1" and "nan" are forms that the C library's strtod would read, and the last entry
    // has a whole part too large for a 64-bit integer.
    const std::string refused[] = {"0.51",
                                   "0.501",
                                   "1.33",
                                   "2.55",
                                   "3",
                                   "-0.05",
                                   "+0.5",
                                   ".5",
                                   "1.",
                                   "0,5",
                                   " 0.5",
                                   "0.5 ",
                                   "1e-1",
                                   "0x1",
                                   "",
                                   "half",
                                   "0.5.0",
                                   "nan",
                                   "99999999999999999999.5"};
    for (const std::string& text : refused) {
        const ParseResult result = parse(text);
        EXPECT_FALSE(result.options) << "'" << text << "'";
        // The whole message is compared, so each kind of bad value must give the same text,
        // schedule hint included.
        EXPECT_EQ(result.error,
                  "option --gain needs a decimal from 0.00 to 2.50 in steps of 0.05, such as 0.5 "
                  "or 1.25, or a schedule such as 0.50,30:2.05 (the frames rising, each value a "
                  "change)")
            << "'" << text << "'";
    }
}

TEST(ExporterOptions, LoopSettingsAreStoredAndDefaultToTheRules) {
    const ParseResult open = parseOptions({"--wavefront", "tilt", "--output", "a.png"});
    ASSERT_TRUE(open.options) << open.error;
    EXPECT_FALSE(open.options->request.loop.closed);
    // The gain and the delay carry their defaults even while the loop is open.
    EXPECT_EQ(open.options->request.loop.gain, sensor::kGainRange.initial);
    EXPECT_EQ(open.options->request.loop.delay, sensor::kDelayRange.initial);
    EXPECT_FALSE(open.options->request.exaggeration) << "the mode's own, decided by the core";
    EXPECT_TRUE(open.options->series.empty());

    // The gain, the delay and the exaggeration come before --loop and --wavefront, so whether they
    // apply can be decided only after the whole line is read. It also shows that --series goes
    // with --frames, which --table does not.
    const ParseResult closed =
        parseOptions({"--delay=2", "--gain", "1.25", "--exaggeration", "7", "--loop", "--series",
                      "s.csv", "--wavefront", "turbulence", "--frames", "3", "--output", "t.gif"});
    ASSERT_TRUE(closed.options) << closed.error;
    // The members not named here keep their defaults, so the comparison also fails if parsing
    // changed another loop setting.
    EXPECT_EQ(closed.options->request.loop,
              (sensor::LoopOptions{.closed = true, .gain = 125, .delay = 2}));
    EXPECT_EQ(closed.options->request.exaggeration, 7);
    EXPECT_EQ(closed.options->series, "s.csv");
}

TEST(ExporterUsage, FitsEightyColumnsAndListsEveryOption) {
    const std::string text = usage();
    EXPECT_EQ(text.find("\u00a0"), std::string::npos) << "no unbreakable space is printed";
    std::size_t start = 0;
    // Each pass measures one line without its newline and then moves start just past it. The
    // length is in bytes, so a character that takes several bytes counts more than once.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    }
    // The loop does not measure text after the last newline. Requiring start to have reached the
    // end rules out such a remainder.
    EXPECT_EQ(start, text.size()) << "ends with a newline";
    for (const OptionSpec& option : optionTable()) {
        // The option must open a line after two spaces and be followed by a space. The trailing
        // space keeps "--frames" from passing for "--frame", or "--noise-source" for "--noise".
        EXPECT_NE(text.find("\n  " + option.name + " "), std::string::npos) << option.name;
    }
}

}  // namespace
}  // namespace exporter
