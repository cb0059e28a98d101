/*
 * Reads translations from gettext PO text and looks French texts up in them. parseCatalog goes
 * through the text line by line, collecting strings and flags in one Entry and handing it to the
 * catalog when the entry ends. catalog parses all embedded texts on its first call and keeps them
 * for the rest of the run. translated searches the result and falls back to the French text, so a
 * missing translation still shows something readable.
 */
#include "sensor/catalog.h"

#include <array>
#include <optional>

namespace sensor {

namespace {

// The text between a line's first and last quotes, its escapes undone.
std::string unquoted(std::string_view line) {
    const std::size_t first = line.find('"');
    const std::size_t last = line.rfind('"');
    std::string text;
    // Covers a line with no quote and one with a single quote, where both searches find the same
    // place; either gives an empty text.
    if (first == std::string_view::npos || last <= first) {
        return text;
    }
    for (std::size_t i = first + 1; i < last; ++i) {
        char c = line[i];
        // The bound keeps the escape from reaching the closing quote. Apart from n and t, an
        // escaped character stands for itself, which handles quotes and backslashes.
        if (c == '\\' && i + 1 < last) {
            c = line[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c;
        }
        text += c;
    }
    return text;
}

// The entry being read: which of its strings the quoted lines continue.
struct Entry {
    enum class Field { None, Id, Translation, Unread };
    Field field = Field::None;
    std::string id;
    std::string translation;
    bool fuzzy = false;
    bool unread = false;  // a context or a plural: not an entry this reader takes

    // Stores the entry if it is complete and wanted, and resets it either way, so no flag leaks
    // into the next one. A repeated id keeps the later translation.
    void finishInto(Catalog& catalog) {
        if (!id.empty() && !translation.empty() && !fuzzy && !unread) {
            catalog.insert_or_assign(std::move(id), std::move(translation));
        }
        *this = Entry{};
    }
};

}  // namespace

Catalog parseCatalog(std::string_view po) {
    Catalog catalog;
    Entry entry;
    while (!po.empty()) {
        const std::size_t end = po.find('\n');
        std::string_view line = po.substr(0, end);
        po.remove_prefix(end == std::string_view::npos ? po.size() : end + 1);
        // Stripping the carriage return makes a blank line with a CRLF ending count as empty. A
        // line of blanks alone finds nothing, and the min then removes all of it.
        line.remove_prefix(std::min(line.find_first_not_of(" \t\r"), line.size()));
        // A comment or a new keyword after a translation starts the next entry,
        // whether or not a blank line came between them.
        const bool starts = line.empty() || line[0] == '#' || line.starts_with("msgid ") ||
                            line.starts_with("msgctxt ");
        // A blank line ends whatever was being read, while the other starts count only after a
        // translation. So a fuzzy mark read before its msgid survives until that entry is stored.
        // This has to come before the branches below, which write into the new entry.
        if (starts && (line.empty() || entry.field == Entry::Field::Translation)) {
            entry.finishInto(catalog);
        }
        // Other comment lines, obsolete entries among them, match no branch and are passed over.
        if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) {
            entry.fuzzy = true;
        } else if (line.starts_with("msgid ")) {
            entry.field = Entry::Field::Id;
            entry.id = unquoted(line);
        } else if (line.starts_with("msgstr ")) {
            entry.field = Entry::Field::Translation;
            entry.translation = unquoted(line);
        } else if (line.starts_with("msgctxt") || line.starts_with("msgid_plural") ||
                   line.starts_with("msgstr[")) {
            entry.field = Entry::Field::Unread;
            entry.unread = true;
        } else if (line.starts_with('"')) {
            // Continuation lines go to the string opened last; those of an unread field are
            // dropped.
            if (entry.field == Entry::Field::Id) {
                entry.id += unquoted(line);
            } else if (entry.field == Entry::Field::Translation) {
                entry.translation += unquoted(line);
            }
        }
    }
    // The last entry may have no blank line after it. If it was already stored, the entry is empty
    // and this adds nothing.
    entry.finishInto(catalog);
    return catalog;
}

// The static array is filled once, even with several threads calling, so returned references stay
// valid. Files with an unknown language code are ignored, and the French slot stays empty.
const Catalog& catalog(Language language) {
    static const std::array<Catalog, kLanguageRules.size()> catalogs = [] {
        std::array<Catalog, kLanguageRules.size()> read;
        for (const EmbeddedCatalog& embedded : embeddedCatalogs()) {
            if (const std::optional<Language> found = languageFromCode(embedded.code);
                found && *found != Language::French) {
                read[static_cast<std::size_t>(*found)] = parseCatalog(embedded.po);
            }
        }
        return read;
    }();
    return catalogs[static_cast<std::size_t>(language)];
}

// The view points into the stored catalog or, in French and when nothing is found, at the caller's
// own text, which must then outlive it.
std::string_view translated(std::string_view french, Language language) {
    if (language == Language::French) {
        return french;  // the source: no catalog to read for it
    }
    const Catalog& texts = catalog(language);
    const auto found = texts.find(french);
    return found == texts.end() ? french : std::string_view(found->second);
}

}  // namespace sensor
