#include "exporter/frame_run.h"

#include <QRandomGenerator>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "exporter/frame_table.h"
#include "exporter/gif_file.h"
#include "exporter/output_files.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"

namespace exporter {

namespace {

std::string joined(const std::vector<std::int32_t>& values) {
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i == 0 ? "" : ",") << values[i];
    }
    return out.str();
}

// The seed is used unless given displacements replace every pick and no turbulence
// screen needs one; a random seed is fixed once here, so that it can be printed.
sensor::FrameRequest firstRequest(const Options& options) {
    sensor::FrameRequest request;
    request.settings.lenslets = options.lenslets;
    request.settings.noise = options.noise;
    request.wavefront = options.wavefront;
    request.frame = options.frame;
    request.displacements = options.displacements;
    request.seed = options.seed.value_or(QRandomGenerator::system()->generate());
    return request;
}

bool usesSeed(const sensor::FrameRequest& request) {
    return !request.displacements || sensor::isTurbulence(request.wavefront.mode);
}

// What makes the frames again: "N=12, P=0, seed 5, wavefront defocus, amplitude 10".
std::string madeWith(const sensor::FrameRequest& request, const Options& options) {
    std::string text = "N=" + std::to_string(request.settings.lenslets) +
                       ", P=" + std::to_string(request.settings.noise);
    if (request.displacements) {
        text += ", displacements " + joined(*request.displacements);
    }
    if (usesSeed(request)) {
        text += ", seed " + std::to_string(request.seed);
    }
    const sensor::WavefrontOptions& wavefront = request.wavefront;
    if (wavefront.mode != sensor::WavefrontMode::Random) {
        text += ", wavefront " + std::string(sensor::modeName(wavefront.mode));
    }
    if (sensor::usesAmplitude(wavefront.mode)) {
        text += ", amplitude " + std::to_string(wavefront.amplitude);
    }
    if (sensor::isTurbulence(wavefront.mode)) {
        text += ", D/r0 " + std::to_string(wavefront.dOverR0) + ", wind " +
                std::to_string(wavefront.wind);
    }
    if (options.frames) {
        text += ", frames " + std::to_string(request.frame) + " to " +
                std::to_string(request.frame + *options.frames - 1);
    } else if (request.frame != 0) {
        text += ", frame " + std::to_string(request.frame);
    }
    return text;
}

void draw(raster::Raster& raster, const sensor::FrameNumbers& numbers) {
    raster::RasterCanvas canvas(raster);
    sensor::drawFrame(canvas, numbers);
}

// Frames K .. K + COUNT - 1 into the GIF; `rms` gets the RMS error over all of them.
std::string writeAnimation(const Options& options, sensor::FrameRequest request, std::string& rms) {
    raster::Raster raster(request.settings.width, request.settings.height);
    // One maker for the whole animation, so that the turbulence screen only slides.
    sensor::FrameMaker maker;
    GifFile gif(options.output, raster.width(), raster.height());
    double squares = 0.0;
    for (std::int32_t i = 0; i < *options.frames && gif.error().empty(); ++i) {
        request.frame = options.frame + i;
        const sensor::FrameNumbers numbers = maker.make(request);
        draw(raster, numbers);
        gif.addFrame(raster);
        const double error = numbers.figures ? numbers.figures->errorRms : 0.0;
        squares += error * error;
    }
    if (request.wavefront.mode != sensor::WavefrontMode::Random) {
        rms = ", RMS error " + twoDecimals(std::sqrt(squares / *options.frames)) +
              " rad over the frames";
    }
    return gif.commit();
}

// One frame, and its table when asked for; `rms` gets its RMS error.
std::string writeFrame(const Options& options, const sensor::FrameRequest& request,
                       std::string& rms) {
    raster::Raster raster(request.settings.width, request.settings.height);
    sensor::FrameMaker maker;
    const sensor::FrameNumbers numbers = maker.make(request);
    draw(raster, numbers);
    if (numbers.figures) {
        rms = ", RMS error " + twoDecimals(numbers.figures->errorRms) + " rad";
    }
    const std::string table = options.table.empty() ? "" : frameTable(numbers.lenslets);
    return writeOutputs(raster, options, table);
}

}  // namespace

int runFrames(const Options& options, std::ostream& out, std::ostream& err) {
    const sensor::FrameRequest request = firstRequest(options);
    std::string rms;
    const std::string error =
        options.frames ? writeAnimation(options, request, rms) : writeFrame(options, request, rms);
    if (!error.empty()) {
        err << "ombrix-frame: " << error << '\n';
        return 1;
    }
    out << "ombrix-frame: wrote " << options.output
        << (options.table.empty() ? "" : " and " + options.table) << " ("
        << madeWith(request, options) << ")" << rms << '\n';
    return 0;
}

}  // namespace exporter
