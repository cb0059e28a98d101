#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/language.h"

namespace app {

// What the window was started with: only the language, `--lang fr|en|es` or
// `--lang=fr|en|es`. Anything else is refused: `error` is then the one line to print.
struct CommandLine {
    std::optional<Language> language;  // absent: the system's
    std::string error;
};

CommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace app
