#include "sensor/number_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace sensor {

namespace {

// The digits of |value| rounded to `decimals` decimals, and its sign: {"15", "66",
// true} for -15.655.
struct Digits {
    std::string whole;
    std::string fraction;
    bool negative = false;
};

Digits roundedDigits(double value, int decimals) {
    // The shortest decimal that reads back as this double (2.675 for the double just
    // below 2.675), rounded as written, 5 up: the browser's Intl.NumberFormat
    // rounds so, where to_chars with a precision would round the shortest binary
    // value, a tie to even.
    std::array<char, 400> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                            std::fabs(value), std::chars_format::fixed);
    const std::string_view shortest(buffer.data(), error == std::errc{} ? end - buffer.data() : 0);
    const std::size_t point = shortest.find('.');
    Digits digits;
    // As Intl.NumberFormat and to_chars write it: -0.001 is "-0,00".
    digits.negative = std::signbit(value);
    if (!std::isfinite(value)) {  // no digits to round
        digits.whole = std::string(shortest);
        return digits;
    }
    digits.whole = std::string(shortest.substr(0, point));
    const std::string_view written =
        point == std::string_view::npos ? std::string_view() : shortest.substr(point + 1);
    digits.fraction = std::string(written.substr(0, static_cast<std::size_t>(decimals)));
    digits.fraction.append(static_cast<std::size_t>(decimals) - digits.fraction.size(), '0');
    if (written.size() > static_cast<std::size_t>(decimals) &&
        written[static_cast<std::size_t>(decimals)] >= '5') {
        std::string all = digits.whole + digits.fraction;
        std::size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') {
            all[--i] = '0';
        }
        if (i == 0) {
            all.insert(all.begin(), '1');
        } else {
            ++all[i - 1];
        }
        digits.whole = all.substr(0, all.size() - digits.fraction.size());
        digits.fraction = all.substr(digits.whole.size());
    }
    return digits;
}

// The whole digits with the language's separator between each three, where
// there are enough of them to be grouped at all.
std::string grouped(const std::string& whole, const LanguageRule& rule) {
    if (whole.size() < rule.fewestGroupedDigits) {
        return whole;
    }
    std::string text;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) {
            text += rule.groupSeparator;
        }
        text += whole[i];
    }
    return text;
}

std::string written(const Digits& digits, const LanguageRule& rule, bool group) {
    std::string text = digits.negative ? "-" : "";
    text += group ? grouped(digits.whole, rule) : digits.whole;
    if (!digits.fraction.empty()) {
        text += rule.decimalPoint;
        text += digits.fraction;
    }
    return text;
}

}  // namespace

std::string decimalText(double value, int decimals, Language language) {
    return written(roundedDigits(value, decimals), languageRule(language), false);
}

std::string countText(std::int64_t count, Language language) {
    Digits digits;
    digits.negative = count < 0;
    // The magnitude through unsigned arithmetic: the lowest int64 has no positive.
    const std::uint64_t magnitude =
        count < 0 ? ~static_cast<std::uint64_t>(count) + 1 : static_cast<std::uint64_t>(count);
    digits.whole = std::to_string(magnitude);
    return written(digits, languageRule(language), true);
}

std::string shortText(double value, int mostDecimals, Language language) {
    Digits digits = roundedDigits(value, mostDecimals);
    while (!digits.fraction.empty() && digits.fraction.back() == '0') {
        digits.fraction.pop_back();
    }
    return written(digits, languageRule(language), true);
}

std::string amountText(double value, Language language) {
    return shortText(value, std::fabs(value) < 100.0 ? 2 : 0, language);
}

}  // namespace sensor
