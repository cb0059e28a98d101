#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "sensor/language.h"

namespace sensor {

// One language's translations of the core's French texts: French source -> text.
using Catalog = std::map<std::string, std::string, std::less<>>;

// The translations a gettext PO text holds: each entry's msgid and msgstr, their
// continued lines joined and their escapes (\" \\ \n \t) undone. As msgfmt does,
// it leaves out the header (the empty msgid), entries marked fuzzy, untranslated
// ones and obsolete ones (#~); it reads no msgctxt or plural entries.
Catalog parseCatalog(std::string_view po);

// A catalog file as the build embedded it (sensor/embed_catalogs.cmake): its
// language code, from the file's name, and its bytes.
struct EmbeddedCatalog {
    std::string_view code;
    std::string_view po;
};
std::span<const EmbeddedCatalog> embeddedCatalogs();  // in the build's generated source

// The embedded catalog of `language`, read on first use; empty for French.
const Catalog& catalog(Language language);

// `french` in `language`: itself in French, and where the catalog lacks it (the
// core's tests check that no catalog does).
std::string_view translated(std::string_view french, Language language);

}  // namespace sensor
