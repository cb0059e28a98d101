// Writes the core's French texts that the window translates (the modes' labels and
// explanations, the palettes' labels and the colour key) as a C++ file that only lupdate reads, so
// that the catalogs list them under the context the window asks for them in.
#include <cstdio>
#include <string>
#include <string_view>

#include "sensor/description.h"
#include "sensor/palette.h"
#include "sensor/rules.h"

namespace {

void entry(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            escaped += '\\';
        }
        escaped += c;
    }
    std::printf("    QT_TRANSLATE_NOOP(\"sensor\", \"%s\"),\n", escaped.c_str());
}

}  // namespace

int main() {
    std::printf("// Made by ombrix_core_texts from the core; read by lupdate, never compiled.\n");
    std::printf("const char* const kCoreTexts[] = {\n");
    for (const sensor::ModeRule& rule : sensor::kModeRules) {
        entry(sensor::modeLabel(rule.mode));
        entry(sensor::modeExplanation(rule.mode));
    }
    for (std::size_t i = 0; i < sensor::kPaletteNames.size(); ++i) {
        entry(sensor::paletteLabel(static_cast<sensor::Palette>(i)));
    }
    for (const sensor::KeyEntry& key : sensor::kColourKey) {
        entry(key.label);
    }
    std::printf("};\n");
    return 0;
}
