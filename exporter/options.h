#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sensor/detector.h"
#include "sensor/loop.h"
#include "sensor/settings.h"
#include "sensor/wavefront.h"

namespace exporter {

enum class ImageFormat { Png, Bmp, Ppm, Gif };

// What one run of the exporter was asked to do, already checked against the ranges.
struct Options {
    std::int32_t lenslets = sensor::Settings{}.lenslets;
    std::int32_t noise = sensor::Settings{}.noise;
    std::optional<std::uint32_t> seed;                       // absent: a random one
    std::optional<std::vector<std::int32_t>> displacements;  // one per lenslet when given
    sensor::WavefrontOptions wavefront;  // only the settings that apply to its mode were given
    std::int64_t frame = 0;              // K, the first frame
    std::optional<std::int32_t> frames;  // an animation of frames K .. K + frames - 1: Gif only
    sensor::LoopOptions loop;            // closed by --loop; its gain and delay need it
    std::optional<std::int32_t> exaggeration;  // absent: the mode's own
    sensor::DetectorOptions detector;          // its settings need --noise-source photons
    sensor::Palette palette = sensor::Palette::Classic;
    std::string output;
    ImageFormat format = ImageFormat::Png;
    std::string table;   // empty: no table
    std::string series;  // empty: no series of the run's figures
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line naming the option and what it accepts
};

ParseResult parseOptions(const std::vector<std::string>& args);

std::string usage();

}  // namespace exporter
