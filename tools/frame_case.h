#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "raster/raster.h"
#include "sensor/frame_numbers.h"

namespace tools {

// One line of a frame table: "MODE N P seed=S|displacements=d1,...,dN" followed by
// any of "amplitude=A", "d-over-r0=X", "wind=W", "frame=K", "period=T", "phase=DEG",
// "source=photons", "photons=F", "read-noise=E", "spot=K", "window=M", "loop=closed",
// "gain=G", "delay=L", "misregistration=M" (hundredths of the pitch), "push=P",
// "reconstructor=measured", "modes=K", "palette=NAME".
std::optional<sensor::FrameRequest> parseFrameCase(const std::string& text);

// The frame drawn on a fresh field, as every edition draws it.
raster::Raster frameRaster(const sensor::FrameNumbers& frame);

// 64-bit FNV-1a over the pixels, row by row, each as its four little-endian bytes.
std::uint64_t rasterDigest(const raster::Raster& raster);
std::uint64_t frameDigest(const sensor::FrameNumbers& frame);

std::string hex(std::uint64_t digest);

}  // namespace tools
