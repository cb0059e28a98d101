#pragma once

#include <cstdint>
#include <string>

#include "sensor/language.h"

namespace sensor {

// Numbers as a language writes them (sensor::kLanguageRules), whatever the locale of
// the process, the same on every processor, and rounded as the browser's
// Intl.NumberFormat rounds: the shortest decimal that reads back as the double, a
// 5 away from zero (15.625 to 15.63, 2.675 to 2.68). The minus is U+002D.

// `value` with `decimals` decimals and the language's decimal separator, its
// digits never grouped: "1,70" in French and Spanish, "1.70" in English.
std::string decimalText(double value, int decimals, Language language);

// A whole count with its thousands grouped: "10 000" (a narrow no-break space) in
// French, "10,000" in English, "10.000" in Spanish, which leaves four digits alone
// ("5000").
std::string countText(std::int64_t count, Language language);

// At most `mostDecimals` decimals, no trailing zeros, the whole digits grouped as
// countText groups them: a chart's tick ("0,05", "0,1", "2", "10 000") or a whole
// number (none at all).
std::string shortText(double value, int mostDecimals, Language language);

// An amount that may be fractional, such as the photons a lenslet gets: whole and
// grouped from 100 up, below that with two decimals at most and no trailing zeros
// ("0,16", "12,5", "7").
std::string amountText(double value, Language language);

}  // namespace sensor
