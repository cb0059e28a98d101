#include "exporter/frame_run.h"

#include <QRandomGenerator>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "exporter/frame_series.h"
#include "exporter/frame_table.h"
#include "exporter/gif_file.h"
#include "exporter/option_table.h"
#include "exporter/output_files.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/turbulence.h"

namespace exporter {

namespace {

std::string joined(const std::vector<std::int32_t>& values) {
    std::ostringstream out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        out << (i == 0 ? "" : ",") << values[i];
    }
    return out.str();
}

}  // namespace

sensor::FrameRequest firstRequest(const Options& options) {
    sensor::FrameRequest request;
    request.settings.lenslets = options.lenslets;
    request.settings.noise = options.noise;
    request.wavefront = options.wavefront;
    request.frame = options.frame;
    request.displacements = options.displacements;
    request.seed = options.seed.value_or(QRandomGenerator::system()->generate());
    request.exaggeration = options.exaggeration;
    request.loop = options.loop;
    request.detector = options.detector;
    request.palette = options.palette;
    return request;
}

namespace {

bool usesSeed(const sensor::FrameRequest& request) {
    return !request.displacements || sensor::isTurbulence(request.wavefront.mode);
}

// The noise's settings: "P=0" for the uniform picks, or the detector's, which then
// replace them: "photons 1000, read noise 3 e-, spot factor 2, window 16 pixels".
std::string noiseText(const sensor::FrameRequest& request) {
    if (!sensor::detectorReads(request)) {
        return "P=" + std::to_string(request.settings.noise);
    }
    const sensor::DetectorOptions& detector = request.detector;
    return "photons " + std::to_string(detector.photons) + ", read noise " +
           std::to_string(detector.readNoise) + " e-, spot factor " +
           std::to_string(detector.spotFactor) + ", window " + std::to_string(detector.window) +
           " pixels";
}

// What makes the frames again: "N=12, P=0, seed 5, wavefront defocus, amplitude 10".
std::string madeWith(const sensor::FrameRequest& request, const Options& options) {
    std::string text = "N=" + std::to_string(request.settings.lenslets) + ", " + noiseText(request);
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
        text += ", D/r0 " + std::to_string(wavefront.dOverR0);
    }
    if (sensor::modeRule(wavefront.mode).period) {
        text += ", period " + std::to_string(wavefront.period) + ", phase " +
                std::to_string(wavefront.phase);
    }
    if (sensor::modeRule(wavefront.mode).drifts) {
        text += ", wind " + std::to_string(sensor::windOf(wavefront));
    }
    if (sensor::loopCloses(request)) {
        text += ", loop gain " + hundredthsText(request.loop.gain) + ", delay " +
                std::to_string(request.loop.delay);
    }
    if (request.exaggeration) {
        text += ", exaggeration " + std::to_string(*request.exaggeration);
    }
    if (request.palette != sensor::Palette::Classic) {
        text += ", palette " + std::string(sensor::paletteName(request.palette));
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

// "residual RMS 0.42 rad (0.21 px), Strehl 0.84 (Marechal 0.84)": what a closed
// loop leaves of the wavefront, or nothing with the loop open.
std::string loopFigures(const sensor::FrameNumbers& numbers) {
    if (!numbers.figures || !numbers.figures->residualRms) {
        return {};
    }
    const sensor::WavefrontFigures& f = *numbers.figures;
    return "residual RMS " + twoDecimals(*f.residualRms) + " rad (" +
           twoDecimals(*f.residualRms * sensor::kPixelsPerRadian) + " px), Strehl " +
           twoDecimals(f.strehl) + " (Marechal " + twoDecimals(f.strehlMarechal) + ")";
}

// With a series, frames 0 .. first - 1 are made too, numbers only, for their rows;
// the maker then goes on from `first` at the cost of one frame each.
void seriesBefore(sensor::FrameMaker& maker, sensor::FrameRequest request, std::int64_t first,
                  FrameSeries* series) {
    for (std::int64_t k = 0; series && k < first; ++k) {
        request.frame = k;
        series->add(k, maker.make(request));
    }
}

// Frames K .. K + COUNT - 1 into the GIF, and the series when asked for; `figures`
// gets the RMS error over all of them and the loop's figures of the last.
std::string writeAnimation(const Options& options, sensor::FrameRequest request,
                           std::string& figures) {
    raster::Raster raster(request.settings.width, request.settings.height);
    // One maker for the whole animation, so that the turbulence screen only slides
    // and the loop's mirror only takes its next step.
    sensor::FrameMaker maker;
    FrameSeries series;
    FrameSeries* const rows = options.series.empty() ? nullptr : &series;
    seriesBefore(maker, request, options.frame, rows);
    GifFile gif(options.output, raster.width(), raster.height(), request.palette);
    double squares = 0.0;
    sensor::FrameNumbers numbers;
    for (std::int32_t i = 0; i < *options.frames && gif.error().empty(); ++i) {
        request.frame = options.frame + i;
        numbers = maker.make(request);
        draw(raster, numbers);
        gif.addFrame(raster);
        if (rows) {
            rows->add(request.frame, numbers);
        }
        const double error = numbers.figures ? numbers.figures->errorRms : 0.0;
        squares += error * error;
    }
    if (request.wavefront.mode != sensor::WavefrontMode::Random) {
        figures = ", RMS error " + twoDecimals(std::sqrt(squares / *options.frames)) +
                  " rad over the frames";
    }
    if (const std::string loop = loopFigures(numbers); !loop.empty()) {
        figures += "; frame " + std::to_string(request.frame) + " (the last): " + loop;
    }
    // The series waits in its temporary file until the GIF is in place.
    SideFiles sides;
    if (rows && gif.error().empty()) {
        if (std::string error = sides.write(options.series, series.text(), "the series");
            !error.empty()) {
            return error;  // the GIF is dropped with its uncommitted file
        }
    }
    if (std::string error = gif.commit(); !error.empty()) {
        sides.cancel();
        return error;
    }
    return sides.commit();
}

// One frame, and its table and series when asked for; `figures` gets its RMS error
// and the loop's figures.
std::string writeFrame(const Options& options, sensor::FrameRequest request, std::string& figures) {
    raster::Raster raster(request.settings.width, request.settings.height);
    sensor::FrameMaker maker;
    FrameSeries series;
    FrameSeries* const rows = options.series.empty() ? nullptr : &series;
    seriesBefore(maker, request, options.frame, rows);
    const sensor::FrameNumbers numbers = maker.make(request);
    if (rows) {
        rows->add(request.frame, numbers);
    }
    draw(raster, numbers);
    if (numbers.figures) {
        figures = ", RMS error " + twoDecimals(numbers.figures->errorRms) + " rad";
    }
    if (const std::string loop = loopFigures(numbers); !loop.empty()) {
        figures += ", " + loop;
    }
    const std::string table = options.table.empty() ? "" : frameTable(numbers.lenslets);
    return writeOutputs(raster, options, table, series.text());
}

// "a.png", "a.png and t.csv", "a.png, t.csv and s.csv".
std::string written(const Options& options) {
    std::vector<std::string> files{options.output};
    for (const std::string& side : {options.table, options.series}) {
        if (!side.empty()) {
            files.push_back(side);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i) {
        text += (i == 0 ? "" : (i + 1 == files.size() ? " and " : ", ")) + files[i];
    }
    return text;
}

}  // namespace

int runFrames(const Options& options, std::ostream& out, std::ostream& err) {
    const sensor::FrameRequest request = firstRequest(options);
    std::string figures;
    const std::string error = options.frames ? writeAnimation(options, request, figures)
                                             : writeFrame(options, request, figures);
    if (!error.empty()) {
        err << "ombrix-frame: " << error << '\n';
        return 1;
    }
    out << "ombrix-frame: wrote " << written(options) << " (" << madeWith(request, options) << ")"
        << figures << '\n';
    return 0;
}

}  // namespace exporter
