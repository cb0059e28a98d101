#include "exporter/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

namespace exporter {

namespace {

constexpr std::int32_t kMinLenslets = sensor::kLensletRange.low;
constexpr std::int32_t kMaxLenslets = sensor::kLensletRange.high;
constexpr std::int32_t kMaxNoise = sensor::kNoiseRange.high;
constexpr std::int32_t kMaxDisplacement = sensor::kDisplacementRange.high;
constexpr std::int32_t kMaxFrames = sensor::kAnimationRange.high;

// Whole-string decimal, optional leading minus, nothing else.
template <typename T>
std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string rangeError(const std::string& option, long long low, long long high) {
    return "option " + option + " needs a whole number from " + std::to_string(low) + " to " +
           std::to_string(high);
}

std::optional<std::int32_t> parseInRange(const std::string& text, std::int32_t low,
                                         std::int32_t high) {
    const auto value = parseNumber<long long>(text);
    if (!value || *value < low || *value > high) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

std::optional<std::vector<std::int32_t>> parseList(const std::string& text) {
    std::vector<std::int32_t> values;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const auto value =
            parseInRange(text.substr(start, comma - start), -kMaxDisplacement, kMaxDisplacement);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
        if (comma == std::string::npos) {
            return values;
        }
        start = comma + 1;
    }
}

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

// Applies one option with its value; returns an error line or nothing.
std::optional<std::string> apply(Options& options, const std::string& name,
                                 const std::string& value) {
    if (name == "--lenslets") {
        const auto n = parseInRange(value, kMinLenslets, kMaxLenslets);
        if (!n)
            return rangeError(name, kMinLenslets, kMaxLenslets);
        options.lenslets = *n;
    } else if (name == "--noise") {
        const auto p = parseInRange(value, 0, kMaxNoise);
        if (!p)
            return rangeError(name, 0, kMaxNoise);
        options.noise = *p;
    } else if (name == "--seed") {
        const auto s = parseNumber<std::uint32_t>(value);
        if (!s)
            return rangeError(name, 0, 4294967295LL);
        options.seed = *s;
    } else if (name == "--displacements") {
        options.displacements = parseList(value);
        if (!options.displacements) {
            return "option --displacements needs whole numbers from -240 to 240 separated by "
                   "commas, one per lenslet";
        }
    } else if (name == "--wavefront") {
        const auto mode = sensor::modeFromName(value);
        if (!mode) {
            return "option --wavefront needs one of random, flat, tilt, defocus, coma, "
                   "spherical, turbulence";
        }
        options.wavefront.mode = *mode;
    } else if (name == "--amplitude") {
        const auto a =
            parseInRange(value, sensor::kAmplitudeRange.low, sensor::kAmplitudeRange.high);
        if (!a)
            return rangeError(name, sensor::kAmplitudeRange.low, sensor::kAmplitudeRange.high);
        options.wavefront.amplitude = *a;
    } else if (name == "--d-over-r0") {
        const auto ratio =
            parseInRange(value, sensor::kDOverR0Range.low, sensor::kDOverR0Range.high);
        if (!ratio)
            return rangeError(name, sensor::kDOverR0Range.low, sensor::kDOverR0Range.high);
        options.wavefront.dOverR0 = *ratio;
    } else if (name == "--wind") {
        const auto wind = parseInRange(value, 0, sensor::kWindRange.high);
        if (!wind)
            return rangeError(name, 0, sensor::kWindRange.high);
        options.wavefront.wind = *wind;
    } else if (name == "--frame") {
        const auto k = parseInRange(value, 0, static_cast<std::int32_t>(sensor::kFrameRange.high));
        if (!k)
            return rangeError(name, 0, sensor::kFrameRange.high);
        options.frame = *k;
    } else if (name == "--frames") {
        options.frames = parseInRange(value, 1, kMaxFrames);
        if (!options.frames)
            return rangeError(name, 1, kMaxFrames);
    } else if (name == "--output") {
        options.output = value;
    } else if (name == "--table") {
        options.table = value;
    }
    return std::nullopt;
}

bool takesValue(const std::string& name) {
    static const std::set<std::string> withValue = {
        "--lenslets",  "--noise",     "--seed",      "--displacements", "--output", "--table",
        "--wavefront", "--amplitude", "--d-over-r0", "--wind",          "--frame",  "--frames"};
    return withValue.contains(name);
}

// Settings of the wavefront that its mode does not use are refused, not ignored.
std::optional<std::string> checkWavefront(const Options& options,
                                          const std::set<std::string>& given) {
    const sensor::WavefrontMode mode = options.wavefront.mode;
    if (given.contains("--amplitude") && !sensor::usesAmplitude(mode)) {
        return "option --amplitude applies only to --wavefront flat, tilt, defocus, coma or "
               "spherical";
    }
    for (const char* name : {"--d-over-r0", "--wind"}) {
        if (given.contains(name) && !sensor::isTurbulence(mode)) {
            return std::string("option ") + name + " applies only to --wavefront turbulence";
        }
    }
    // The turbulence screen takes its seed even when the displacements are given.
    if (options.seed && options.displacements && !sensor::isTurbulence(mode)) {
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

std::optional<std::string> checkTogether(Options& options, const std::set<std::string>& given) {
    if (auto error = checkWavefront(options, given)) {
        return error;
    }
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
    return checkAnimation(options);
}

}  // namespace

ParseResult parseOptions(const std::vector<std::string>& args) {
    Options options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const std::size_t equals = name.find('=');
            name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--help" || name == "-h") {
            options.help = true;
            return {options, {}};
        }
        if (name == "--version") {
            options.version = true;
            return {options, {}};
        }
        if (!takesValue(name)) {
            return {std::nullopt, "unknown option " + name + " (see --help)"};
        }
        if (!value) {
            if (i + 1 >= args.size()) {
                return {std::nullopt, "option " + name + " needs a value"};
            }
            value = args[++i];
        }
        if (auto error = apply(options, name, *value)) {
            return {std::nullopt, *error};
        }
        given.insert(name);
    }
    if (auto error = checkTogether(options, given)) {
        return {std::nullopt, *error};
    }
    return {options, {}};
}

std::string usage() {
    const Options defaults;
    return "Usage: ombrix-frame [--lenslets N] [--noise P] [--seed S | --displacements d1,d2,...]\n"
           "                    [--wavefront MODE [--amplitude A | --d-over-r0 X --wind W]]\n"
           "                    [--frame K] --output FILE [--table FILE.csv]\n"
           "       ombrix-frame ... [--frame K] --frames COUNT --output FILE.gif\n"
           "\n"
           "Draws one frame of the lenslet-array wavefront sensor into an image file,\n"
           "or COUNT frames into an animated GIF.\n"
           "\n"
           "  --lenslets N         lenslet count, 3 to 64 (default " +
           std::to_string(defaults.lenslets) +
           ")\n"
           "  --noise P            noise amplitude, 0 to 150 (default " +
           std::to_string(defaults.noise) +
           ")\n"
           "  --seed S             random seed, 0 to 4294967295 (default: from the clock)\n"
           "  --displacements LIST exactly N spot displacements, each -240 to 240,\n"
           "                       used instead of random ones\n"
           "  --wavefront MODE     random, flat, tilt, defocus, coma, spherical or\n"
           "                       turbulence (default random)\n"
           "  --amplitude A        wavefront amplitude in pixels, -60 to 60 (default 10);\n"
           "                       flat, tilt, defocus, coma and spherical only\n"
           "  --d-over-r0 X        turbulence strength D/r0, 1 to 30 (default 8);\n"
           "                       turbulence only\n"
           "  --wind W             turbulence drift in pixels per frame, 0 to 40\n"
           "                       (default 4); turbulence only\n"
           "  --frame K            frame number, 0 to 100000 (default 0): frame K's random\n"
           "                       picks use seed + K, and the turbulence has drifted\n"
           "                       K times\n"
           "  --frames COUNT       an animated GIF of frames K to K + COUNT - 1, 1 to 1000,\n"
           "                       250 ms each, looping; needs a .gif output\n"
           "  --output FILE        image to write; .png, .bmp or .ppm (.gif with --frames)\n"
           "  --table FILE.csv     also write the frame's numbers, one row per lenslet\n"
           "                       (not with --frames)\n"
           "  --help               show this help\n"
           "  --version            show the version\n"
           "\n"
           "--seed and --displacements go together only with turbulence, whose screen\n"
           "takes the seed. With a known wavefront the line printed on success ends with\n"
           "the RMS error of the rebuilt wavefront.\n"
           "\n"
           "Exit status: 0 on success, 1 when a file cannot be written, 2 on bad options.\n"
           "Both files are written to temporary files first and renamed into place, the\n"
           "image first. A failed run creates or changes no file, with one exception: when\n"
           "the table's rename fails after the image's, the image is written, the table's\n"
           "file is left as it was, and the error line ends in \"(the image was written)\".\n";
}

}  // namespace exporter
