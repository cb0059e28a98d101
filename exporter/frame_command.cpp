/*
 * Rebuilds the command line that reproduces a frame request. One static table pairs each option
 * with the conditions under which it applies and a function that reads its value from the request;
 * frameArguments walks the table in order and keeps the rows that apply. shellLine is a separate
 * step that joins such words into one line, quoting those the shell would otherwise interpret.
 */
#include "exporter/frame_command.h"

#include <array>
#include <optional>

#include "exporter/option_table.h"
#include "sensor/rules.h"
#include "sensor/wavefront.h"

namespace exporter {

namespace {

using sensor::FrameRequest;
using sensor::ModeRule;
using Value = std::optional<std::string>;  // nothing: the option is left out

// One option of the command: where it applies and its value in a request; an
// empty value is an option that takes none (--loop).
struct Field {
    std::string option;
    // A pointer to a bool member of ModeRule: the row names the flag, and frameArguments reads it
    // from the rule of the request's mode.
    bool ModeRule::*onlyFor = nullptr;            // null: every mode
    bool (*when)(const FrameRequest&) = nullptr;  // null: always
    Value (*value)(const FrameRequest&) = nullptr;
};

// The uniform picks make the noise (every mode without a wavefront has them).
bool picked(const FrameRequest& r) {
    return !sensor::detectorReads(r);
}

std::string key(const sensor::Range& range) {
    return optionName(range);
}

Value number(std::int64_t value) {
    return std::to_string(value);
}

// Joins with commas and no spaces, so that 3, -1 and 0 become "3,-1,0" and stay one argument.
Value list(const std::vector<std::int32_t>& values) {
    std::string text;
    for (const std::int32_t value : values) {
        text += (text.empty() ? "" : ",") + std::to_string(value);
    }
    return text;
}

// Every option the window's frames can need, in the help's order: a new setting of
// the request is one more line here.
const std::vector<Field>& fields() {
    using namespace sensor;
    // Built on the first call and shared by later ones. The lambdas capture nothing, which is what
    // lets them convert to the plain function pointers in Field.
    static const std::vector<Field> table = {
        {key(kLensletRange), nullptr, nullptr,
         [](const FrameRequest& r) { return number(r.settings.lenslets); }},
        {key(kNoiseRange), nullptr, picked,
         [](const FrameRequest& r) { return number(r.settings.noise); }},
        // Given displacements stand in for the picks: only a turbulence screen needs a seed.
        {key(kSeedRange), nullptr, nullptr,
         [](const FrameRequest& r) {
             // The seed is dropped only when all three conditions hold; given displacements with a
             // turbulence mode still write it.
             return r.displacements && picked(r) && !isTurbulence(r.wavefront.mode)
                        ? Value()
                        : number(r.seed);
         }},
        {key(kDisplacementRange), nullptr, picked,
         [](const FrameRequest& r) { return r.displacements ? list(*r.displacements) : Value(); }},
        {std::string(kWavefrontOption), nullptr, nullptr,
         [](const FrameRequest& r) { return Value(modeName(r.wavefront.mode)); }},
        {key(kAmplitudeRange), &ModeRule::amplitude, nullptr,
         [](const FrameRequest& r) { return number(r.wavefront.amplitude); }},
        {key(kDOverR0Range), &ModeRule::turbulence, nullptr,
         [](const FrameRequest& r) { return number(r.wavefront.dOverR0); }},
        {key(kWindRange), &ModeRule::drifts, nullptr,
         [](const FrameRequest& r) { return number(windOf(r.wavefront)); }},
        {key(kPeriodRange), &ModeRule::period, nullptr,
         [](const FrameRequest& r) { return number(r.wavefront.period); }},
        {key(kPhaseRange), &ModeRule::period, nullptr,
         [](const FrameRequest& r) { return number(r.wavefront.phase); }},
        {"--" + std::string(kNoiseSourceOption), &ModeRule::wavefront, detectorReads,
         [](const FrameRequest& r) { return Value(noiseSourceName(r.detector.source)); }},
        {key(kPhotonRange), &ModeRule::wavefront, detectorReads,
         [](const FrameRequest& r) { return number(r.detector.photons); }},
        {key(kReadNoiseRange), &ModeRule::wavefront, detectorReads,
         [](const FrameRequest& r) { return number(r.detector.readNoise); }},
        {key(kSpotFactorRange), &ModeRule::wavefront, detectorReads,
         [](const FrameRequest& r) { return number(r.detector.spotFactor); }},
        {key(kWindowRange), &ModeRule::wavefront, detectorReads,
         [](const FrameRequest& r) { return number(r.detector.window); }},
        {key(kExaggerationRange), &ModeRule::wavefront, nullptr,
         [](const FrameRequest& r) { return r.exaggeration ? number(*r.exaggeration) : Value(); }},
        {std::string(kLoopOption), &ModeRule::wavefront, loopCloses,
         [](const FrameRequest&) { return Value(""); }},
        {key(kGainRange), &ModeRule::wavefront, loopCloses,
         [](const FrameRequest& r) { return Value(hundredthsText(r.loop.gain)); }},
        {key(kDelayRange), &ModeRule::wavefront, loopCloses,
         [](const FrameRequest& r) { return number(r.loop.delay); }},
        {"--" + std::string(kPaletteKey), nullptr, nullptr,
         [](const FrameRequest& r) {
             // Classic is left out here, as frame 0 is in the row below, so parsing the command
             // back relies on these being the defaults.
             return r.palette != Palette::Classic ? Value(paletteName(r.palette)) : Value();
         }},
        {key(kFrameRange), nullptr, nullptr,
         [](const FrameRequest& r) { return r.frame != 0 ? number(r.frame) : Value(); }},
    };
    return table;
}

// Plain ranges do not depend on the locale as isalnum would, so a byte outside ASCII gets its word
// quoted.
bool safeInShell(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("_@%+=:,./-").find(c) != std::string_view::npos;
}

std::string quoted(const std::string& word) {
    // An empty word has to be written as '', or the shell would drop it and the later arguments
    // would move up by one.
    bool safe = !word.empty();
    for (const char c : word) {
        safe = safe && safeInShell(c);
    }
    if (safe) {
        return word;
    }
    std::string text = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so a quote closes the text, adds \' and
        // opens it again: it's becomes 'it'\''s'.
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return text + "'";
}

}  // namespace

std::vector<std::string> frameArguments(const FrameRequest& request, const std::string& output) {
    const ModeRule& rule = sensor::modeRule(request.wavefront.mode);
    std::vector<std::string> arguments;
    for (const Field& field : fields()) {
        // Each pointer is compared with null before it is used, since null means no condition. The
        // dot binds tighter than .*, so field.onlyFor is read first and then applied to the rule.
        if ((field.onlyFor != nullptr && !(rule.*field.onlyFor)) ||
            (field.when != nullptr && !field.when(request))) {
            continue;
        }
        // Tests whether there is a value at all, not whether its text is empty: --loop yields ""
        // and must still be written.
        if (const Value value = field.value(request)) {
            arguments.push_back(field.option);
            if (!value->empty()) {
                arguments.push_back(*value);
            }
        }
    }
    // The output path is not part of the request, so it has no row in the table and is added in
    // every mode.
    arguments.push_back("--output");
    arguments.push_back(output);
    return arguments;
}

std::string shellLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        // An empty line marks the first word. This holds even if that word is empty, because
        // quoted then returns '' and the next word still gets its space.
        line += (line.empty() ? "" : " ") + quoted(word);
    }
    return line;
}

}  // namespace exporter
