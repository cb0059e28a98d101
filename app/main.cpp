#include <cstdio>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/display.h"
#include "app/form1.h"
#include "app/language.h"
#include "packaging/identity.h"

int main(int argc, char** argv) {
    // Read before any window system is opened: a bad option fails the same way
    // with or without a display.
    const std::vector<std::string> command(argv, argv + argc);
    const app::CommandLine line =
        app::parseCommandLine({command.begin() + (argc > 0 ? 1 : 0), command.end()});
    if (!line.error.empty()) {
        std::fprintf(stderr, "ombrix: %s\n", line.error.c_str());
        return 2;
    }
    if (line.help || line.version) {
        const std::string text =
            line.help ? app::commandLineUsage() : "ombrix " OMBRIX_VERSION "\n";
        // A closed or full standard output is a failure too, as for any other file.
        return std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }
    // Qt is not shown the command line: its own options are not the program's.
    int qtArgc = 1;
    char* qtArgs[] = {argv[0], nullptr};
    app::DisplayOpening opening(command);
    app::Application application(qtArgc, qtArgs);
    opening.end();
    packaging::applyApplicationIdentity();  // name, version, desktop entry and icon
    app::setLanguage(line.language.value_or(app::systemLanguage()));
    app::TForm1 form;
    if (line.link) {
        // What the link had wrong is said, as the page's notice says it; the rest opens.
        if (const std::string ignored = form.openLink(*line.link); !ignored.empty()) {
            std::fprintf(stderr, "ombrix: link: %s ignored\n", ignored.c_str());
        }
    }
    form.show();
    return application.exec();
}
