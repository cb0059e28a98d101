// The core's catalogs: each language's holds every text the core translates and no
// other, with the same place markers; and the reader takes what msgfmt takes.
#include "sensor/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "sensor/texts.h"

namespace sensor {
namespace {

// "%1", "%2", ... in a text, each once, in order.
std::set<std::string> placeMarkers(std::string_view text) {
    // Being a set, it ignores order and repeats: "%2 of %1" and "%1, %2, %1" both give {%1, %2},
    // so a translation may reorder or repeat its markers but not lose or invent one.
    std::set<std::string> found;
    // Testing i + 1 < size() keeps the look-ahead inside the text; size() - 1 would wrap round on
    // an empty one.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            found.insert(std::string(text.substr(i, 2)));
        }
    }
    return found;
}

TEST(CoreCatalogs, EveryLanguageButFrenchHasOneCatalogAndEveryCatalogALanguage) {
    std::vector<std::string_view> codes;
    for (const EmbeddedCatalog& embedded : embeddedCatalogs()) {
        EXPECT_TRUE(languageFromCode(embedded.code)) << embedded.code;
        EXPECT_NE(embedded.code, "fr") << "French is the source";
        codes.push_back(embedded.code);
    }
    std::vector<std::string_view> translated;
    for (const LanguageRule& language : kLanguageRules) {
        if (language.language != Language::French) {
            translated.push_back(language.code);
        }
    }
    // Sorted vectors rather than sets: the order of the two tables is free, but a language with
    // two catalogs still shows up as an extra code.
    std::sort(codes.begin(), codes.end());
    std::sort(translated.begin(), translated.end());
    EXPECT_EQ(codes, translated);
    EXPECT_EQ(codes.size(), 2u) << "English and Spanish";
    EXPECT_TRUE(catalog(Language::French).empty());
}

TEST(CoreCatalogs, HoldEveryCoreTextAndNoOther) {
    const std::vector<CoreText> texts = coreTexts();
    std::set<std::string> sources;
    for (const CoreText& text : texts) {
        sources.insert(std::string(text.french));
        EXPECT_FALSE(text.note.empty()) << text.french;
    }
    // The French text is the lookup key, so two tables sharing one text would make the set smaller
    // than the list and fail here.
    EXPECT_EQ(sources.size(), texts.size()) << "each text once";
    // 8 modes' labels and explanations, 3 palettes, 7 colours of the key, the phrases.
    EXPECT_EQ(texts.size(),
              2 * kModeRules.size() + kPaletteLabels.size() + kColourKey.size() + kPhrases.size());
    for (const LanguageRule& language : kLanguageRules) {
        if (language.language == Language::French) {
            continue;
        }
        SCOPED_TRACE(language.code);
        std::set<std::string> translated;
        for (const auto& [french, text] : catalog(language.language)) {
            translated.insert(french);
            EXPECT_TRUE(sources.count(french)) << "obsolete: " << french;
            // A marker without a value is left as written by filled(), so a translation saying %3
            // for %2 would show "%3" to the reader and drop the value.
            EXPECT_EQ(placeMarkers(text), placeMarkers(french)) << french << " -> " << text;
        }
        // The opposite direction: the loop above finds entries the core no longer uses, this one
        // finds core texts without an entry.
        for (const std::string& french : sources) {
            EXPECT_TRUE(translated.count(french)) << "untranslated: " << french;
        }
    }
}

// The frame's sentence lower-cases a label's first byte.
TEST(CoreCatalogs, EveryModeLabelStartsWithACapitalInEveryLanguage) {
    for (const LanguageRule& language : kLanguageRules) {
        for (const ModeRule& rule : kModeRules) {
            const std::string_view label = modeLabel(rule.mode, language.language);
            ASSERT_FALSE(label.empty());
            // The test is on a byte, not a letter: in UTF-8 an accented capital such as "É" starts
            // with a byte outside A to Z, which lower-casing one byte could not handle.
            EXPECT_TRUE(label[0] >= 'A' && label[0] <= 'Z') << label << ' ' << language.code;
        }
    }
}

TEST(CoreCatalogs, ReadsWhatMsgfmtReads) {
    // "\\n" here is a backslash and an n in the catalog, for the reader to decode. The fuzzy flag
    // follows the two-line entry with no blank line between, so it must count for the next entry
    // only. The last entry is indented, has a CRLF and ends without a newline, so the end of the
    // input must also close an entry.
    const Catalog read = parseCatalog(
        "# A translator's comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "#. a note\n"
        "#, qt-format\n"
        "msgid \"%1 tache\"\n"
        "msgstr \"%1 spot\"\n"
        "\n"
        "msgid \"\"\n"
        "\"Un texte \"\n"
        "\"sur deux lignes : « \\\"cité\\\" » \\\\ fin\"\n"
        "msgstr \"\"\n"
        "\"A text \"\n"
        "\"on two lines: \\\"quoted\\\" \\\\ end\"\n"
        "#, fuzzy\n"
        "msgid \"Douteux\"\n"
        "msgstr \"Doubtful\"\n"
        "\n"
        "msgid \"Pas traduit\"\n"
        "msgstr \"\"\n"
        "\n"
        "msgctxt \"menu\"\n"
        "msgid \"Plat\"\n"
        "msgstr \"Flat\"\n"
        "\n"
        "msgid \"tache\"\n"
        "msgid_plural \"taches\"\n"
        "msgstr[0] \"spot\"\n"
        "msgstr[1] \"spots\"\n"
        "\n"
        "#~ msgid \"Ancien\"\n"
        "#~ msgstr \"Old\"\n"
        "\n"
        "  msgid \"Deux\\tlignes\\n\"\r\n"
        "  msgstr \"Two\\tlines\\n\"");
    // Three entries remain: the header, the fuzzy, untranslated, context, plural and obsolete ones
    // are all left out, while the qt-format flag does not exclude its entry.
    EXPECT_EQ(read, (Catalog{{"%1 tache", "%1 spot"},
                             {"Un texte sur deux lignes : « \"cité\" » \\ fin",
                              "A text on two lines: \"quoted\" \\ end"},
                             {"Deux\tlignes\n", "Two\tlines\n"}}));
}

TEST(CoreCatalogs, AnUnknownTextStaysFrench) {
    EXPECT_EQ(translated("Pas dans le catalogue", Language::English), "Pas dans le catalogue");
    EXPECT_EQ(translated("Basculement", Language::English), "Tilt");
    EXPECT_EQ(translated("Basculement", Language::French), "Basculement");
}

TEST(CoreTexts, FilledPutsEachValueAtItsRank) {
    struct Case {
        std::string_view pattern;
        std::string_view text;
    };
    // Two values are given, so %3 has none and stays; ranks start at 1, so %0 stays too.
    for (const Case& c :
         {Case{"%1 and %2", "a and b"}, Case{"%2 before %1", "b before a"}, Case{"%1%2%1", "aba"},
          Case{"100% sure, %3 unknown", "100% sure, %3 unknown"},
          Case{"ends with %", "ends with %"}, Case{"%0 %a", "%0 %a"}}) {
        EXPECT_EQ(filled(c.pattern, {"a", "b"}), c.text) << c.pattern;
    }
    EXPECT_EQ(framesText(1, Language::Spanish), "1 imagen");
    EXPECT_EQ(framesText(2, Language::English), "2 frames");
}

}  // namespace
}  // namespace sensor
