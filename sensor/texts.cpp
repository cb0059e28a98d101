/*
 * Looks up French source texts in the core's tables, has them translated and fills in their
 * numbered values. The label functions stop at the translation; framesText goes through phrase,
 * which translates the whole pattern before filled inserts the values, so a translation may put
 * them in another order. coreTexts walks the same tables to list what there is to translate.
 */
#include "sensor/texts.h"

#include <algorithm>

#include "sensor/catalog.h"

namespace sensor {

std::string_view modeLabel(WavefrontMode mode, Language language) {
    return translated(modeRule(mode).label, language);
}

std::string_view modeExplanation(WavefrontMode mode, Language language) {
    return translated(modeRule(mode).explanation, language);
}

// The enumerator's value is the index, so kPaletteLabels must keep the order of Palette.
std::string_view paletteLabel(Palette palette, Language language) {
    return translated(kPaletteLabels[static_cast<std::size_t>(palette)], language);
}

std::string_view keyLabel(const KeyEntry& entry, Language language) {
    return translated(entry.label, language);
}

// One pass from left to right: an inserted value is not scanned again, so a %1 inside it stays. A
// rank is a single digit: with the one value "a", "%12" gives "a2".
std::string filled(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Wraps to a huge number when next is below '0'; the digit test keeps that from being
        // used.
        const auto rank = static_cast<std::size_t>(next - '0');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && rank <= values.size()) {
            text += *(values.begin() + (rank - 1));
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string phrase(Phrase which, Language language,
                   std::initializer_list<std::string_view> values) {
    return filled(translated(kPhrases[static_cast<std::size_t>(which)].french, language), values);
}

// 0 takes the singular as 1 does, whatever the language.
std::string framesText(std::int64_t frames, Language language) {
    return phrase(frames > 1 ? Phrase::Frames : Phrase::Frame, language, {std::to_string(frames)});
}

std::vector<CoreText> coreTexts() {
    std::vector<CoreText> texts;
    const auto add = [&texts](std::string_view french, std::string note) {
        // Rows sharing a French text give one entry, with the first row's note.
        const bool known = std::any_of(texts.begin(), texts.end(),
                                       [french](const CoreText& t) { return t.french == french; });
        if (!known) {
            texts.push_back({french, std::move(note)});
        }
    };
    for (const ModeRule& rule : kModeRules) {
        const std::string name(rule.name);
        add(rule.label, "The label of the mode \"" + name +
                            "\" in the menus; the frame's sentence gives it a lower-case initial, "
                            "so it starts with a capital A-Z.");
        add(rule.explanation, "What the mode \"" + name + "\" shows, in one sentence.");
    }
    for (std::size_t i = 0; i < kPaletteLabels.size(); ++i) {
        add(kPaletteLabels[i],
            "The label of the palette \"" + std::string(kPaletteNames[i]) + "\" in the menus.");
    }
    for (const KeyEntry& entry : kColourKey) {
        add(entry.label, "What the colour key's colour \"" + std::string(entry.name) +
                             "\" marks in the picture.");
    }
    for (const PhraseRule& rule : kPhrases) {
        add(rule.french, std::string(rule.note));
    }
    return texts;
}

}  // namespace sensor
