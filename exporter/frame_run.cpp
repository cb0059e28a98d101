#include "exporter/frame_run.h"

#include <QRandomGenerator>
#include <cmath>
#include <string>
#include <vector>

#include "exporter/calibration_table.h"
#include "exporter/frame_series.h"
#include "exporter/frame_table.h"
#include "exporter/gif_file.h"
#include "exporter/option_table.h"
#include "exporter/output_files.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/turbulence.h"

namespace exporter {

sensor::FrameRequest firstRequest(const Options& options) {
    sensor::FrameRequest request = options.request;
    if (!options.seedGiven) {
        request.seed = QRandomGenerator::system()->generate();
    }
    return request;
}

namespace {

// What makes the frames again, the settings' words as the command gives them:
// "lenslets 12, noise 0, seed 5, wavefront defocus, amplitude 10".
std::string madeWith(const sensor::FrameRequest& request, const Options& options) {
    std::string text;
    sensor::FrameRequest first = request;
    first.frame = 0;  // said below, with the animation's last frame
    for (const auto& [key, value] : sensor::writeWords(first)) {
        const bool flag = sensor::settingRow(key)->kind == sensor::WordKind::Flag;
        text += (text.empty() ? "" : ", ") + key + (flag ? "" : " " + value);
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
    seriesBefore(maker, request, request.frame, rows);
    GifFile gif(options.output, raster.width(), raster.height(), request.palette);
    double squares = 0.0;
    sensor::FrameNumbers numbers;
    const std::int64_t first = request.frame;
    for (std::int32_t i = 0; i < *options.frames && gif.error().empty(); ++i) {
        request.frame = first + i;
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
    if (!options.calibration.empty() && gif.error().empty()) {
        if (std::string error =
                sides.write(options.calibration, calibrationTable(maker.calibration(request)),
                            "the calibration");
            !error.empty()) {
            return error;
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
    seriesBefore(maker, request, request.frame, rows);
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
    const std::string calibration =
        options.calibration.empty() ? "" : calibrationTable(maker.calibration(request));
    return writeOutputs(raster, options, table, series.text(), calibration);
}

// "a.png", "a.png and t.csv", "a.png, t.csv and s.csv".
std::string written(const Options& options) {
    std::vector<std::string> files{options.output};
    for (const std::string& side : {options.table, options.series, options.calibration}) {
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
