#pragma once

#include <optional>
#include <string>

#include "raster/raster.h"

namespace tools {

// Binary PPM (P6, maxval 255): every image viewer reads it and it needs no library,
// so the core's tests can leave a picture behind without Qt.
bool writePpm(const std::string& path, const raster::Raster& raster);
// Reads what writePpm writes; nothing for any other file.
std::optional<raster::Raster> readPpm(const std::string& path);

struct Difference {
    raster::Raster image;
    long long pixels = 0;  // how many differ
};

inline constexpr raster::Color kDifferenceColour = 0xFF00FF;  // magenta: no frame uses it

// The expected picture faded towards white, with every pixel the actual one draws
// otherwise in magenta; the size of the larger, pixels outside the smaller differ.
Difference difference(const raster::Raster& expected, const raster::Raster& actual);

}  // namespace tools
