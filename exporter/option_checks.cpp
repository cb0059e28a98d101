/*
 * Checks the parsed options against one another, after parseOptions has read the settings into the
 * request. checkTogether runs its checks in a fixed order and returns the first error line, so a
 * command line with several conflicts reports one of them. Midway it turns the ending of the
 * output name into options.format, which checkAnimation reads, so that check has to come after it.
 * No file is opened here: the paths are only compared as text.
 */
#include "exporter/option_checks.h"

#include <algorithm>
#include <cctype>

#include "exporter/option_table.h"
#include "sensor/wavefront.h"

namespace exporter {

namespace {

// The format comes from what follows the last dot, in either letter case: "out.PNG" is Png. A dot
// before the last slash belongs to a directory, so "run.2/out" (dot at 3, slash at 5) has no
// format.
std::optional<ImageFormat> formatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::nullopt;
    }
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png")
        return ImageFormat::Png;
    if (extension == "bmp")
        return ImageFormat::Bmp;
    if (extension == "ppm")
        return ImageFormat::Ppm;
    if (extension == "gif")
        return ImageFormat::Gif;
    return std::nullopt;
}

// The turbulence screen takes its seed even when the displacements are given; any
// other frame has one or the other.
std::optional<std::string> checkSeed(const Options& options, const std::set<std::string>& given) {
    // `given` holds option names, so this tests that both were typed, whatever their values.
    if (given.contains("--seed") && given.contains("--displacements") &&
        !sensor::isTurbulence(options.request.wavefront.mode)) {
        return "options --seed and --displacements cannot be used together";
    }
    return std::nullopt;
}

// The series and the calibration are a wavefront's: the random mode has neither.
std::optional<std::string> checkWavefrontFiles(const Options& options) {
    const bool wavefront = sensor::modeRule(options.request.wavefront.mode).wavefront;
    for (const auto& [file, name] : {std::pair{&options.series, "--series"},
                                     std::pair{&options.calibration, "--calibration"}}) {
        if (!file->empty() && !wavefront) {
            return "option " + std::string(name) + " applies only to --wavefront " +
                   modeList(&sensor::ModeRule::wavefront, " or ");
        }
    }
    return std::nullopt;
}

// The first two tests tie --frames to a .gif output: past them, both are set or neither is.
std::optional<std::string> checkAnimation(const Options& options) {
    const bool gif = options.format == ImageFormat::Gif;
    if (options.frames && !gif) {
        return "option --frames needs an --output file ending in .gif";
    }
    if (gif && !options.frames) {
        return "option --output FILE.gif needs --frames COUNT, the number of frames to animate";
    }
    // The first frame counts too: 5 frames from frame 10 end at 10 + 5 - 1 = 14.
    if (options.frames && options.request.frame + *options.frames - 1 > sensor::kFrameRange.high) {
        return "option --frames goes past frame " + std::to_string(sensor::kFrameRange.high) +
               " (the last frame is --frame plus --frames minus 1)";
    }
    if (options.frames && !options.table.empty()) {
        return "option --table cannot be used with --frames (make one frame's table with "
               "--frame K)";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkTogether(Options& options, const std::set<std::string>& given) {
    if (auto error = checkSeed(options, given)) {
        return error;
    }
    if (auto error = checkWavefrontFiles(options)) {
        return error;
    }
    if (options.output.empty()) {
        return "option --output is required: the image file to write (.png, .bmp or .ppm)";
    }
    const auto format = formatOf(options.output);
    if (!format) {
        return "option --output needs a file name ending in .png, .bmp or .ppm, or .gif with "
               "--frames";
    }
    options.format = *format;
    const std::vector<std::pair<const std::string*, std::string>> sides = {
        {&options.table, "--table"},
        {&options.series, "--series"},
        {&options.calibration, "--calibration"}};
    std::vector<const std::string*> taken = {&options.output};
    // Each side file is compared with the image and with the side files before it: for --table
    // a.csv --series a.csv the table is taken first and the error names --series. Files not asked
    // for are skipped, else two empty paths would count as the same name.
    for (const auto& [file, name] : sides) {
        if (file->empty()) {
            continue;
        }
        for (const std::string* other : taken) {
            if (*other == *file) {
                return "option " + name + " must name a different file than the other outputs";
            }
        }
        taken.push_back(file);
    }
    if (options.frames && options.request.calibrationStep) {
        return "option --calibration-step cannot be used with --frames";
    }
    return checkAnimation(options);
}

}  // namespace exporter
