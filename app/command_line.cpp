/*
 * Turns the arguments into a language or a one-line refusal, stopping at the first one it cannot
 * accept. The program's name must not be among them, since it would be refused as an option.
 */
#include "app/command_line.h"

#include <QString>

namespace app {

namespace {

constexpr std::string_view kLanguageOption = "--lang";

// "fr, en or es".
std::string codes() {
    std::string text;
    const std::vector<KnownLanguage>& known = knownLanguages();
    for (std::size_t i = 0; i < known.size(); ++i) {
        // The separator precedes each item: of three codes, the second gets ", " and the last " or
        // ".
        text += i == 0 ? "" : (i + 1 == known.size() ? " or " : ", ");
        text += QString(known[i].code).toStdString();
    }
    return text;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string value;
        if (args[i] == kLanguageOption && i + 1 < args.size()) {
            // Takes the next argument whatever it is, so only a final --lang lacks its value.
            value = args[++i];
        } else if (args[i].starts_with(std::string(kLanguageOption) + "=")) {
            value = args[i].substr(kLanguageOption.size() + 1);
        } else if (args[i] == kLanguageOption) {
            return {std::nullopt, "option --lang needs a language: " + codes()};
        } else {
            return {std::nullopt, "unknown option " + args[i] + " (the only one is --lang)"};
        }
        // A repeated option overwrites the earlier language, but each value must be valid.
        line.language = languageFromCode(QString::fromStdString(value));
        if (!line.language) {
            return {std::nullopt, "option --lang needs " + codes() + ", not " + value};
        }
    }
    return line;
}

}  // namespace app
