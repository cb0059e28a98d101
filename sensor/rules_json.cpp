#include "sensor/rules_json.h"

#include "sensor/detector_plot.h"
#include "sensor/palette.h"
#include "sensor/setting_words.h"
#include "sensor/strip_chart.h"
#include "sensor/texts.h"

namespace sensor {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

// The texts are the project's own and their translators', but a quote, a backslash
// or a line break must still not end a JSON string early.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        } else {
            out += c;
        }
    }
    return out + '"';
}

std::string jsonRange(const Range& range) {
    return jsonString(range.key) + ": {\"low\": " + std::to_string(range.low) +
           ", \"high\": " + std::to_string(range.high) +
           ", \"initial\": " + std::to_string(range.initial) + "}";
}

std::string jsonMode(const ModeRule& rule) {
    return "{\"name\": " + jsonString(rule.name) +
           ", \"amplitude\": " + (rule.amplitude ? "true" : "false") +
           ", \"turbulence\": " + (rule.turbulence ? "true" : "false") +
           ", \"wavefront\": " + (rule.wavefront ? "true" : "false") +
           ", \"period\": " + (rule.period ? "true" : "false") +
           ", \"drifts\": " + (rule.drifts ? "true" : "false") +
           ", \"wind\": " + std::to_string(rule.wind) +
           ", \"exaggeration\": " + std::to_string(rule.exaggeration) + "}";
}

// "#rrggbb" of a 0x00BBGGRR colour.
std::string cssColour(raster::Color colour) {
    std::string text = "#";
    for (const int shift : {0, 8, 16}) {
        const unsigned byte = (colour >> shift) & 0xFFu;
        text += kHexDigits[byte >> 4];
        text += kHexDigits[byte & 0xFu];
    }
    return text;
}

std::string jsonColours(Palette palette,
                        std::initializer_list<std::pair<std::string_view, raster::Color>> named) {
    std::string json = "{";
    for (const auto& [name, colour] : named) {
        json += (json.size() == 1 ? "" : ", ") + jsonString(name) + ": " +
                jsonString(cssColour(paletteColour(palette, colour)));
    }
    return json + "}";
}

// A palette: its name, the colours the legends of the chart and the
// plot show, and the picture's colour key.
std::string jsonPalette(Palette palette) {
    std::string json =
        "{\"name\": " + jsonString(paletteName(palette)) +
        ", \"field\": " + jsonString(cssColour(paletteColour(palette, raster::clBlack))) +
        ", \"traces\": " +
        jsonColours(palette, {{"incoming", kIncomingTrace}, {"residual", kResidualTrace}}) +
        ", \"marks\": " +
        jsonColours(palette, {{"bars", kDetectorBars},
                              {"reference", kReferenceMark},
                              {"trueCentre", kTrueCentreMark},
                              {"centroid", kCentroidMark}}) +
        ", \"key\": [";
    const std::vector<KeySwatch> key = colourKey(palette);
    for (std::size_t i = 0; i < key.size(); ++i) {
        json += (i == 0 ? "" : ", ") + std::string("{\"name\": ") + jsonString(key[i].entry->name) +
                ", \"mark\": " +
                jsonString(kKeyMarkNames[static_cast<std::size_t>(key[i].entry->mark)]) +
                ", \"colour\": " + jsonString(cssColour(key[i].colour)) + "}";
    }
    return json + "]}";
}

}  // namespace

std::string rulesJson() {
    std::string json = "{\"ranges\": {";
    for (std::size_t i = 0; i < kAllRanges.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonRange(kAllRanges[i]);
    }
    json += "}, \"gainStep\": " + std::to_string(kGainStep) +
            ", \"misregistrationStep\": " + std::to_string(kMisregistrationStep) +
            ", \"photonLadder\": [";
    for (std::size_t i = 0; i < kPhotonLadder.size(); ++i) {
        json += (i == 0 ? "" : ", ") + std::to_string(kPhotonLadder[i]);
    }
    json += "], \"noiseSources\": [";
    for (std::size_t i = 0; i < kNoiseSourceNames.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonString(kNoiseSourceNames[i]);
    }
    json += "], \"reconstructors\": [";
    for (std::size_t i = 0; i < kReconstructorNames.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonString(kReconstructorNames[i]);
    }
    json += "], \"modes\": [";
    for (std::size_t i = 0; i < kModeRules.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonMode(kModeRules[i]);
    }
    json += "], \"settings\": " + settingsJson();
    json += ", \"palettes\": [";
    for (std::size_t i = 0; i < kPaletteNames.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonPalette(static_cast<Palette>(i));
    }
    json += "], \"languages\": [";
    for (std::size_t i = 0; i < kLanguageRules.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonString(kLanguageRules[i].code);
    }
    return json + "]}";
}

std::string textsJson(Language language) {
    std::string json = "{\"modes\": {";
    for (std::size_t i = 0; i < kModeRules.size(); ++i) {
        const ModeRule& rule = kModeRules[i];
        json += (i == 0 ? "" : ", ") + jsonString(rule.name) +
                ": {\"label\": " + jsonString(modeLabel(rule.mode, language)) +
                ", \"explanation\": " + jsonString(modeExplanation(rule.mode, language)) + "}";
    }
    json += "}, \"palettes\": {";
    for (std::size_t i = 0; i < kPaletteNames.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonString(kPaletteNames[i]) + ": " +
                jsonString(paletteLabel(static_cast<Palette>(i), language));
    }
    json += "}, \"keys\": {";
    for (std::size_t i = 0; i < kColourKey.size(); ++i) {
        json += (i == 0 ? "" : ", ") + jsonString(kColourKey[i].name) + ": " +
                jsonString(keyLabel(kColourKey[i], language));
    }
    return json + "}}";
}

}  // namespace sensor
