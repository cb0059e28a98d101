// ombrix-frame: draws one frame, exactly as the window does, into an image file.
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "exporter/frame_table.h"
#include "exporter/options.h"
#include "exporter/output_files.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/geometry.h"

namespace {

std::string joined(const std::vector<std::int32_t>& values) {
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i == 0 ? "" : ",") << values[i];
    }
    return out.str();
}

int run(const exporter::Options& options) {
    const sensor::Settings settings{.lenslets = options.lenslets, .noise = options.noise};
    std::unique_ptr<sensor::Displacements> source;
    std::string madeWith;
    if (options.displacements) {
        source = std::make_unique<sensor::ExplicitDisplacements>(*options.displacements);
        madeWith = "displacements " + joined(*options.displacements);
    } else {
        // A clock seed is fixed once here, so it can be printed and the frame made again.
        const std::uint32_t seed = options.seed.value_or(sensor::clockSeed());
        source = std::make_unique<sensor::RandomDisplacements>(seed);
        madeWith = "seed " + std::to_string(seed);
    }

    raster::Raster raster(settings.width, settings.height);
    raster::RasterCanvas canvas(raster);
    sensor::drawFrame(canvas, settings, *source);
    const std::string table = options.table.empty()
                                  ? std::string{}
                                  : exporter::frameTable(sensor::frameNumbers(settings, *source));

    if (const std::string error = exporter::writeOutputs(raster, options, table); !error.empty()) {
        std::cerr << "ombrix-frame: " << error << '\n';
        return 1;
    }
    std::cout << "ombrix-frame: wrote " << options.output
              << (options.table.empty() ? "" : " and " + options.table)
              << " (N=" << options.lenslets << ", P=" << options.noise << ", " << madeWith << ")\n";
    return 0;
}

}  // namespace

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
    return run(*parsed.options);
}
