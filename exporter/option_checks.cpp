/*
 * Tests the options against one another after each has been accepted on its own. checkTogether()
 * goes through the groups in a fixed order and stops at the first complaint: the mode's settings,
 * the displacement count, the output's name, clashing file names, then the animation.
 * checkAnimation() has to come last, because it reads options.format, which is set only when the
 * output's ending is known.
 */
#include "exporter/option_checks.h"

#include <algorithm>
#include <cctype>

#include "exporter/option_table.h"
#include "sensor/wavefront.h"

namespace exporter {

namespace {

// The ending counts only when its dot is in the file's own name: "run.1/frame" has its last dot
// before the last slash and so no format, while "A.PNG" gives Png.
std::optional<ImageFormat> formatOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return std::nullopt;
    }
    std::string extension = path.substr(dot + 1);
    // Taken as unsigned char because std::tolower is undefined for other negative values than EOF.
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

// Settings of the wavefront that its mode does not use are refused, not ignored.
std::optional<std::string> checkWavefront(const Options& options,
                                          const std::set<std::string>& given) {
    const sensor::ModeRule& rule = sensor::modeRule(options.wavefront.mode);
    // A full pass of its own, so that a setting foreign to the mode is reported before any option
    // that lacks its partner.
    for (const OptionSpec& option : optionTable()) {
        // onlyFor points at one of ModeRule's flags, read here for the chosen mode; null means no
        // limit by mode.
        if (option.onlyFor && given.contains(option.name) && !(rule.*option.onlyFor)) {
            return "option " + option.name + " applies only to " + std::string(kWavefrontOption) +
                   " " + modeList(option.onlyFor, " or ");
        }
    }
    for (const OptionSpec& option : optionTable()) {
        if (!given.contains(option.name)) {
            continue;
        }
        // needMet, where set, decides instead of the mere presence of `needs`: the photon count
        // asks that the source be photons, the gain only that --loop was given.
        if (!option.needs.empty() &&
            !(option.needMet ? option.needMet(options) : given.contains(option.needs))) {
            return "option " + option.name + " applies only with " + option.needs;
        }
        // With needMet but no `needs`, it is the chosen noise source that rules the option out, so
        // the line names that source.
        if (option.needs.empty() && option.needMet && !option.needMet(options)) {
            return "option " + option.name + " cannot be used with --" +
                   std::string(sensor::kNoiseSourceOption) + " " +
                   std::string(sensor::noiseSourceName(options.detector.source));
        }
    }
    // The turbulence screen takes its seed even when the displacements are given.
    if (options.seed && options.displacements && !rule.turbulence) {
        return "options --seed and --displacements cannot be used together";
    }
    return std::nullopt;
}

std::optional<std::string> checkAnimation(const Options& options) {
    const bool gif = options.format == ImageFormat::Gif;
    if (options.frames && !gif) {
        return "option --frames needs an --output file ending in .gif";
    }
    if (gif && !options.frames) {
        return "option --output FILE.gif needs --frames COUNT, the number of frames to animate";
    }
    // The last frame must be in range too: 5 frames from frame 10 end at 10 + 5 - 1 = 14.
    if (options.frames && options.frame + *options.frames - 1 > sensor::kFrameRange.high) {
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
    if (auto error = checkWavefront(options, given)) {
        return error;
    }
    // Compared with the final lenslet count, so the two options may come in either order.
    if (options.displacements &&
        options.displacements->size() != static_cast<std::size_t>(options.lenslets)) {
        return "option --displacements needs exactly " + std::to_string(options.lenslets) +
               " values (one per lenslet), got " + std::to_string(options.displacements->size());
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
    if (!options.table.empty() && options.table == options.output) {
        return "option --table must name a different file than --output";
    }
    // A table not asked for is empty and cannot equal a series that is not, so it needs no test of
    // its own.
    if (!options.series.empty() &&
        (options.series == options.output || options.series == options.table)) {
        return "option --series must name a different file than --output and --table";
    }
    return checkAnimation(options);
}

}  // namespace exporter
