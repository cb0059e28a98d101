// Writes the template of the core's catalogs (gettext POT) to the file it is given: every text
// the core translates (sensor::coreTexts), each with its note for translators. The
// target update_core_catalogs merges it into sensor/translations/*.po; a new
// language starts from it with msginit (docs/translating.md).
#include <cstdio>
#include <string>
#include <string_view>

#include "sensor/texts.h"

namespace {

// A PO string: quoted, its quotes, backslashes and line breaks escaped.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    return out + '"';
}

// A note as "#." comment lines of 79 columns at most, broken between words.
std::string comment(std::string_view note) {
    constexpr std::size_t kWidth = 79 - 3;
    std::string out;
    std::string line;
    while (!note.empty()) {
        const std::size_t space = note.find(' ');
        const std::string_view word = note.substr(0, space);
        note.remove_prefix(space == std::string_view::npos ? note.size() : space + 1);
        if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
            out += "#. " + line + '\n';
            line.clear();
        }
        line += (line.empty() ? "" : " ") + std::string(word);
    }
    return out + "#. " + line + '\n';
}

bool hasPlaceMarker(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ombrix_core_template OUTPUT.pot\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "# The core's texts: the modes, the palettes, the colour key and the frame's "
                 "sentence;\n"
                 "# the template of the catalogs in sensor/translations (docs/translating.md).\n"
                 "msgid \"\"\n"
                 "msgstr \"\"\n"
                 "\"Project-Id-Version: ombrix\\n\"\n"
                 "\"MIME-Version: 1.0\\n\"\n"
                 "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                 "\"Content-Transfer-Encoding: 8bit\\n\"\n");
    for (const sensor::CoreText& text : sensor::coreTexts()) {
        std::fprintf(out, "\n%s", comment(text.note).c_str());
        if (hasPlaceMarker(text.french)) {
            std::fprintf(out, "#, qt-format\n");
        }
        std::fprintf(out, "msgid %s\nmsgstr \"\"\n", quoted(text.french).c_str());
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
