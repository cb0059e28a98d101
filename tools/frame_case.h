#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "raster/raster.h"
#include "sensor/frame_numbers.h"

namespace tools {

// One line of a frame table: a frame's settings as a link's words separated by
// spaces, "lenslets=12 noise=0 seed=5 wavefront=defocus amplitude=10" (the core's
// table, sensor/setting_words.h); nothing when a word is not one the request takes.
std::optional<sensor::FrameRequest> parseFrameCase(const std::string& text);

// The frame drawn on a fresh field, as every edition draws it.
raster::Raster frameRaster(const sensor::FrameNumbers& frame);

// 64-bit FNV-1a over the pixels, row by row, each as its four little-endian bytes.
std::uint64_t rasterDigest(const raster::Raster& raster);
std::uint64_t frameDigest(const sensor::FrameNumbers& frame);

std::string hex(std::uint64_t digest);

}  // namespace tools
