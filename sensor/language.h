#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace sensor {

// The languages the core writes its texts in, in every edition's order. French is
// the source: its texts are in the code; every other language has a catalog,
// sensor/translations/CODE.po, built into the core (sensor/catalog.h).
enum class Language { French, English, Spanish };

// How a language writes its numbers, as CLDR (and so the browser's Intl) has it:
// the decimal separator, the separator of the thousands, and the fewest digits
// before the point that are grouped at all (Spanish writes 5000 but 10.000).
struct LanguageRule {
    Language language;
    std::string_view code;  // of --lang, of links and of the catalogs' file names
    std::string_view decimalPoint;
    std::string_view groupSeparator;
    std::size_t fewestGroupedDigits;
};

inline constexpr std::array kLanguageRules = {
    LanguageRule{Language::French, "fr", ",", "\u202f", 4},  // a narrow no-break space
    LanguageRule{Language::English, "en", ".", ",", 4},
    LanguageRule{Language::Spanish, "es", ",", ".", 5},
};

constexpr const LanguageRule& languageRule(Language language) {
    return kLanguageRules[static_cast<std::size_t>(language)];
}

constexpr std::string_view languageCode(Language language) {
    return languageRule(language).code;
}

constexpr std::optional<Language> languageFromCode(std::string_view code) {
    for (const LanguageRule& rule : kLanguageRules) {
        if (rule.code == code) {
            return rule.language;
        }
    }
    return std::nullopt;
}

// Whether `language` is one of Language's values. The switch names each and has no
// default: a language added to the enum and not here stops the build.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
constexpr bool isLanguage(Language language) {
    switch (language) {
        case Language::French:
        case Language::English:
        case Language::Spanish:
            return true;
    }
    return false;
}
#pragma GCC diagnostic pop

// Row i describes language i, and every language has a row.
constexpr bool languageRowsComplete() {
    for (std::size_t i = 0; i < kLanguageRules.size(); ++i) {
        if (kLanguageRules[i].language != static_cast<Language>(i)) {
            return false;
        }
    }
    return !isLanguage(static_cast<Language>(kLanguageRules.size()));
}
static_assert(languageRowsComplete(), "kLanguageRules: row i describes Language i, one per value");

}  // namespace sensor
