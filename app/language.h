#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "sensor/language.h"

namespace app {

// The languages the window speaks, the core's. French is the language its texts
// are written in, so it needs no catalog of its own; the others are Qt Linguist
// catalogs built into the program, for the window's own texts, and the core's
// catalogs for the core's (the modes, the palettes, the frame's sentence).
using Language = sensor::Language;

// Each language with its code and its own name, in the menu's order.
struct KnownLanguage {
    Language language;
    QLatin1StringView code;
    QString name;  // as its speakers write it: "Español"
};
const std::vector<KnownLanguage>& knownLanguages();

// The language of a code of --lang and of the catalogs' file names ("fr", "en",
// "es": sensor::languageCode).
std::optional<Language> languageFromCode(QStringView code);

// The language for a locale name such as "es_CL.UTF-8" or "en-GB": the one whose
// code starts it (English for en*, Spanish for es*), French for any other, "C" and
// "" included.
Language languageForLocale(QStringView localeName);

// The language of the user's session, from the system locale.
Language systemLanguage();

// Makes `language` the application's: its catalog and Qt's own (the file and
// message dialogs), and its number formats. Qt then sends every widget a
// LanguageChange event, on which each sets its texts again.
void setLanguage(Language language);
Language currentLanguage();

// A text of the core (UTF-8) as the window shows it.
QString coreText(std::string_view text);

// `value` with `decimals` decimals, written with the current language's decimal
// separator ("1,70" in French and Spanish, "1.70" in English) whatever the locale
// of the process, as the core writes it (sensor::decimalText).
QString decimalText(double value, int decimals);

// `count` with the current language's grouping of thousands, as the core writes it
// (sensor::countText): "10 000" (a narrow space) in French, "10,000" in English,
// "10.000" in Spanish.
QString countText(std::int64_t count);

}  // namespace app
