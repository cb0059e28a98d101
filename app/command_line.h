#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/language.h"

namespace app {

// What the window was started with, read left to right: `--lang fr|en|es` (or
// `--lang=fr|en|es`), `--link LINK` (or `--link=LINK`: a page's link, or its part
// from "#", whose frame the window opens with), `--help`, `--version`. The first of
// --help and --version ends the reading; anything else is refused: `error` is then
// the one line to print. A link's words are read by the window, not here.
struct CommandLine {
    std::optional<Language> language;  // absent: the system's
    std::optional<std::string> link;   // from its "#", or the whole text when it has none
    bool help = false;
    bool version = false;
    std::string error;
};

CommandLine parseCommandLine(const std::vector<std::string>& args);

// What --help prints.
std::string commandLineUsage();

}  // namespace app
