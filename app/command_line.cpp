/*
 * Reads the program's arguments into a CommandLine and builds the text that --help prints.
 * parseCommandLine() walks the arguments once from left to right and stops at the first --help,
 * --version or fault. An option's value is either the next argument or what follows its "=". The
 * language codes in the refusals and in the usage text both come from knownLanguages() through
 * codes(), so they stay in step with the languages the window has.
 */
#include "app/command_line.h"

#include <QString>
#include <algorithm>

namespace app {

namespace {

constexpr std::string_view kLanguageOption = "--lang";
constexpr std::string_view kLinkOption = "--link";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

// "fr, en or es" with the defaults, "fr|en|es" with "|" twice.
std::string codes(std::string_view between = ", ", std::string_view last = " or ") {
    std::string text;
    const std::vector<KnownLanguage>& known = knownLanguages();
    for (std::size_t i = 0; i < known.size(); ++i) {
        // The test for the first code comes before the test for the last, so a list of one code
        // gets no separator, and a list of two gets only `last`.
        text += i == 0 ? "" : (i + 1 == known.size() ? last : between);
        text += QString(known[i].code).toStdString();
    }
    return text;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    const auto refused = [](std::string error) {
        // A new CommandLine, so that a refusal carries none of the options read before the fault.
        CommandLine refusal;
        refusal.error = std::move(error);
        return refusal;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == kHelpOption || args[i] == kVersionOption) {
            // As GNU programs do: what comes after is not read.
            (args[i] == kHelpOption ? line.help : line.version) = true;
            return line;
        }
        std::string value;
        const std::string linkEquals = std::string(kLinkOption) + "=";
        if (args[i] == kLinkOption || args[i].starts_with(linkEquals)) {
            // Checked before ++i below reads the next argument. Only a missing argument is
            // refused: "--link=" gives an empty link, and "--link --help" takes "--help" as the
            // link.
            if (args[i] == kLinkOption && i + 1 >= args.size()) {
                return refused("option --link needs a link, such as '#lenslets=12&seed=5'");
            }
            const std::string link =
                args[i] == kLinkOption ? args[++i] : args[i].substr(linkEquals.size());
            // "page.html#lenslets=12&seed=5" is kept as "#lenslets=12&seed=5". A second --link
            // replaces the first.
            const std::size_t hash = link.find('#');
            line.link = hash == std::string::npos ? link : link.substr(hash);
            continue;
        }
        if (args[i] == kLanguageOption && i + 1 < args.size()) {
            value = args[++i];
        } else if (args[i].starts_with(std::string(kLanguageOption) + "=")) {
            // The "=" belongs to the test, so "--language" is refused as an unknown option and not
            // read as --lang with a value.
            value = args[i].substr(kLanguageOption.size() + 1);
        } else if (args[i] == kLanguageOption) {
            return refused("option --lang needs a language: " + codes());
        } else {
            return refused("unknown option " + args[i] + " (see ombrix --help)");
        }
        line.language = languageFromCode(QString::fromStdString(value));
        if (!line.language) {
            return refused("option --lang needs " + codes() + ", not " + value);
        }
    }
    return line;
}

std::string commandLineUsage() {
    const auto row = [](std::string call, std::string_view help) {
        constexpr std::size_t kHelpColumn = 22;
        // Pads the call to 22 characters, or by one space when it is already that long: "  --help"
        // has 8 and gets 14 spaces. The help texts thus line up, and a long call never runs into
        // its help.
        call.resize(std::max(call.size() + 1, kHelpColumn), ' ');
        return call.append(help) + "\n";
    };
    const std::string languages = codes("|", "|");
    return "Usage: ombrix [--lang " + languages + "] [--link LINK]\n" +
           "       ombrix --help | --version\n"
           "\n"
           "Opens the window of the lenslet-array (Shack-Hartmann) wavefront sensor.\n"
           "\n" +
           row("  --lang " + languages, "the window's language, whatever the session's") +
           row("  --link LINK", "open the frame of a page's link (its part from #), with") +
           row("", "its run's last 200 frames in the charts") +
           row("  --help", "print this help and exit") +
           row("  --version", "print the version and exit") +
           "\n"
           "It needs a graphical display; without one, run it under xvfb-run.\n"
           "Exit status: 0 once the window is closed, 2 on a bad option or without a\n"
           "display. ombrix-frame(1) draws the same frames into files.\n";
}

}  // namespace app
