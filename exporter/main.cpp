// ombrix-frame: draws one frame, exactly as the window does, into an image file, or
// frames one after another into an animated GIF.
#include <iostream>
#include <string>
#include <vector>

#include "exporter/frame_run.h"
#include "exporter/options.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const exporter::ParseResult parsed = exporter::parseOptions(args);
    if (!parsed.options) {
        std::cerr << "ombrix-frame: " << parsed.error << '\n';
        return 2;
    }
    if (parsed.options->help) {
        std::cout << exporter::usage();
        return 0;
    }
    if (parsed.options->version) {
        std::cout << "ombrix-frame " << OMBRIX_VERSION << '\n';
        return 0;
    }
    return exporter::runFrames(*parsed.options, std::cout, std::cerr);
}
