// Numbers as each language writes them: the separators of CLDR, which the browser's
// Intl.NumberFormat follows, and its rounding (each case below is what it gives).
#include "sensor/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace sensor {
namespace {

constexpr Language kFr = Language::French;
constexpr Language kEn = Language::English;
constexpr Language kEs = Language::Spanish;

TEST(NumberText, DecimalsRoundAsTheBrowserRoundsThem) {
    struct Case {
        double value;
        int decimals;
        Language language;
        const char* text;
    };
    for (const Case& c : {
             Case{1.66, 1, kFr, "1,7"},
             Case{1.64, 1, kEn, "1.6"},
             Case{0.0, 2, kEs, "0,00"},
             Case{-3.5, 2, kFr, "-3,50"},
             Case{7.0, 0, kEn, "7"},
             Case{12345.678, 1, kFr, "12345,7"},  // never grouped
             // A 5 goes away from zero, where to_chars alone would round these exact
             // binary fractions to even.
             Case{15.625, 2, kFr, "15,63"},
             Case{0.125, 2, kEn, "0.13"},
             Case{-0.125, 2, kEn, "-0.13"},
             Case{0.0625, 3, kFr, "0,063"},
             Case{312.5, 0, kEn, "313"},
             Case{2.5, 0, kEn, "3"},
             // Rounded as written, though stored a little below 2.675 and 1.005.
             Case{2.675, 2, kEn, "2.68"},
             Case{1.005, 2, kEn, "1.01"},
             // Carries through every nine.
             Case{9.996, 2, kFr, "10,00"},
             Case{99.5, 0, kEn, "100"},
             Case{-0.001, 2, kFr, "-0,00"},  // as Intl.NumberFormat and to_chars write it
             Case{3.0 / 32, 3, kEs, "0,094"},
         }) {
        EXPECT_EQ(decimalText(c.value, c.decimals, c.language), c.text)
            << c.value << " to " << c.decimals << " in " << languageCode(c.language);
    }
}

TEST(NumberText, CountsGroupTheirThousandsAsEachLanguageDoes) {
    struct Case {
        std::int64_t count;
        const char* french;
        const char* english;
        const char* spanish;
    };
    for (const Case& c : {
             Case{0, "0", "0", "0"},
             Case{999, "999", "999", "999"},
             Case{5000, "5\u202f000", "5,000", "5000"},
             Case{10000, "10\u202f000", "10,000", "10.000"},
             Case{-12000, "-12\u202f000", "-12,000", "-12.000"},
             Case{1000000, "1\u202f000\u202f000", "1,000,000", "1.000.000"},
             Case{std::numeric_limits<std::int64_t>::min(),
                  "-9\u202f223\u202f372\u202f036\u202f854\u202f775\u202f808",
                  "-9,223,372,036,854,775,808", "-9.223.372.036.854.775.808"},
         }) {
        EXPECT_EQ(countText(c.count, kFr), c.french);
        EXPECT_EQ(countText(c.count, kEn), c.english);
        EXPECT_EQ(countText(c.count, kEs), c.spanish);
    }
}

// As the page wrote photons per lenslet: whole from 100 up, else two decimals at most.
TEST(NumberText, AmountsAreWholeFromAHundredAndFineBelow) {
    struct Case {
        double value;
        Language language;
        const char* text;
    };
    for (const Case& c : {
             Case{10.0 / 64, kFr, "0,16"},
             Case{12.5, kEn, "12.5"},
             Case{7.0, kEs, "7"},
             Case{99.999, kFr, "100"},
             Case{100.0 / 3, kEn, "33.33"},
             Case{1000000.0 / 3, kFr, "333\u202f333"},
             Case{5000.0 / 16, kEn, "313"},
             Case{20000.0 / 3, kEs, "6667"},
             Case{100000.0 / 3, kEs, "33.333"},
         }) {
        EXPECT_EQ(amountText(c.value, c.language), c.text) << c.value;
    }
}

// The page's ticks and whole numbers, as Intl.NumberFormat wrote them with at most
// that many decimals: no trailing zeros, the whole digits grouped.
TEST(NumberText, ShortTextsDropTrailingZerosAndGroupTheirThousands) {
    struct Case {
        double value;
        int mostDecimals;
        Language language;
        const char* text;
    };
    for (const Case& c : {
             Case{0.05, 3, kFr, "0,05"},
             Case{0.1 + 0.2, 3, kEn, "0.3"},
             Case{2.0, 3, kEs, "2"},
             Case{-0.5, 3, kFr, "-0,5"},
             Case{0.0005, 3, kEn, "0.001"},  // a 5 away from zero
             Case{0.0004, 3, kEn, "0"},
             Case{10000.0, 3, kFr, "10 000"},
             Case{12345.5, 0, kEn, "12,346"},
             Case{4999.5, 0, kEs, "5000"},
             Case{100000.0, 0, kEs, "100.000"},
         }) {
        EXPECT_EQ(shortText(c.value, c.mostDecimals, c.language), c.text) << c.value;
    }
}

}  // namespace
}  // namespace sensor
