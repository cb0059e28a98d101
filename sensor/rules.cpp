/*
 * Writes the settings' ranges, the gain step, the photon ladder, the noise sources and the modes
 * as one JSON object. Small helpers each format one table entry, and rulesJson joins them in table
 * order, so a new table row appears in the output with no change here.
 */
#include "sensor/rules.h"

#include "sensor/description.h"

namespace sensor {

namespace {

// The texts are the project's own, but a quote or a backslash must still not end
// a JSON string early.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Other bytes are copied as they are, accented letters included, so the texts must hold no
        // control characters.
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + '"';
}

// Yields a member, not an object, so the caller supplies the enclosing braces: "noise": {"low": 0,
// "high": 150, "initial": 70}.
std::string jsonRange(const Range& range) {
    return jsonString(range.key) + ": {\"low\": " + std::to_string(range.low) +
           ", \"high\": " + std::to_string(range.high) +
           ", \"initial\": " + std::to_string(range.initial) + "}";
}

// Fields are listed by hand: one added to ModeRule must be added here to be exported. Label and
// explanation are looked up by mode, not read from the row.
std::string jsonMode(const ModeRule& rule) {
    return "{\"name\": " + jsonString(rule.name) +
           ", \"label\": " + jsonString(modeLabel(rule.mode)) +
           ", \"explanation\": " + jsonString(modeExplanation(rule.mode)) +
           ", \"amplitude\": " + (rule.amplitude ? "true" : "false") +
           ", \"turbulence\": " + (rule.turbulence ? "true" : "false") +
           ", \"wavefront\": " + (rule.wavefront ? "true" : "false") +
           ", \"period\": " + (rule.period ? "true" : "false") +
           ", \"drifts\": " + (rule.drifts ? "true" : "false") +
           ", \"wind\": " + std::to_string(rule.wind) +
           ", \"exaggeration\": " + std::to_string(rule.exaggeration) + "}";
}

}  // namespace

std::string rulesJson() {
    std::string json = "{\"ranges\": {";
    for (std::size_t i = 0; i < kAllRanges.size(); ++i) {
        // The separator goes before each entry but the first, as JSON allows no trailing comma.
        json += (i == 0 ? "" : ", ") + jsonRange(kAllRanges[i]);
    }
    json += "}, \"gainStep\": " + std::to_string(kGainStep) + ", \"photonLadder\": [";
    for (std::size_t i = 0; i < kPhotonLadder.size(); ++i) {
        json += (i == 0 ? "" : ", ") + std::to_string(kPhotonLadder[i]);
    }
    json += "], \"noiseSources\": [";
    for (std::size_t i = 0; i < kNoiseSourceNames.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonString(kNoiseSourceNames[i]);
    }
    json += "], \"modes\": [";
    for (std::size_t i = 0; i < kModeRules.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonMode(kModeRules[i]);
    }
    return json + "]}";
}

}  // namespace sensor
