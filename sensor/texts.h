#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "sensor/language.h"
#include "sensor/palette.h"
#include "sensor/phrases.h"
#include "sensor/rules.h"

namespace sensor {

// The core's texts in a language: the French source where the rows keep it
// (kModeRules, kPaletteLabels, kColourKey, kPhrases), translated through the
// catalogs built into the core (sensor/catalog.h). All UTF-8.

std::string_view modeLabel(WavefrontMode mode, Language language);        // "Basculement"
std::string_view modeExplanation(WavefrontMode mode, Language language);  // one sentence
std::string_view paletteLabel(Palette palette, Language language);        // "Daltoniens"
std::string_view keyLabel(const KeyEntry& entry, Language language);      // "Tache mesurée"

// A phrase in `language`, each %1, %2, ... replaced by the value of that rank.
std::string phrase(Phrase which, Language language,
                   std::initializer_list<std::string_view> values = {});

// "1 image", "2 images": a count of frames.
std::string framesText(std::int64_t frames, Language language);

// `pattern` with each %1 .. %9 replaced by the value of that rank; a % followed by
// anything else, or by a rank with no value, stays as it is.
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values);

// One text the core translates: its French source and what its translators need
// to know of it.
struct CoreText {
    std::string_view french;
    std::string note;
};

// Every text the catalogs translate, each once, in the rows' order: the modes'
// labels and explanations, the palettes' labels, the colour key's, the phrases.
std::vector<CoreText> coreTexts();

}  // namespace sensor
