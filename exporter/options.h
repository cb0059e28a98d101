#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sensor/frame_numbers.h"

namespace exporter {

enum class ImageFormat { Png, Bmp, Ppm, Gif };

// What one run of the exporter was asked to do, already checked against the ranges.
struct Options {
    // The settings given (sensor::settingRows()), the others at their start.
    sensor::FrameRequest request;
    bool seedGiven = false;              // else a random seed is drawn for the run
    std::optional<std::int32_t> frames;  // an animation of frames K .. K + frames - 1: Gif only
    std::string output;
    ImageFormat format = ImageFormat::Png;
    std::string table;        // empty: no table
    std::string series;       // empty: no series of the run's figures
    std::string calibration;  // empty: no calibration matrix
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
