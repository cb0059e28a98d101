#pragma once

#include <cstdint>
#include <optional>

#include "raster/canvas.h"
#include "sensor/frame_numbers.h"

namespace sensor {

// What the plot of one lenslet's window shows, for each edition to write beside it,
// in detector pixels (lambda / (2 s) each) from the reference at the window's centre.
struct DetectorReading {
    std::int32_t lenslet = 0;       // 1-based
    std::int64_t photons = 0;       // photo-electrons detected in its window
    double expectedPhotons = 0.0;   // F / N, what reached the lenslet
    double trueDisplacement = 0.0;  // where the light's spot centre fell, pixels
    double centroid = 0.0;          // the measured place, pixels
    std::int32_t window = 0;        // M, the window's pixels
    double sigma = 0.0;             // the spot's standard deviation, pixels
    double error() const { return centroid - trueDisplacement; }
    // The error as the phase difference across the lenslet, rad: pi per pixel.
    double phaseError() const { return kRadiansPerPixel * error(); }
    double countsTop = 1.0;     // electrons at the plot's right edge
    double countsBottom = 0.0;  // at its left edge (below 0 with read noise)
};

// Colours of the plot, as each edition names them in its legend.
inline constexpr raster::Color kDetectorBars = raster::clAqua;
inline constexpr raster::Color kReferenceMark = raster::clWhite;
inline constexpr raster::Color kTrueCentreMark = raster::clYellow;
inline constexpr raster::Color kCentroidMark = raster::clLime;

// The lenslet a plot shows unless the user picks another: the middle one.
std::int32_t middleLenslet(std::int32_t lenslets);

// The reading of lenslet `lenslet` (1 .. N), or nothing when the frame has no
// detector.
std::optional<DetectorReading> detectorReading(const FrameNumbers& frame, std::int32_t lenslet);

// Draws that lenslet's window into a width x height field, as the sensor sees it
// side on: its detector pixels from top to bottom, each a horizontal bar of its
// counts from a dark grey zero line, and across the plot the reference row (white),
// the true spot centre (yellow) and the centroid (lime), in the frame's palette.
// Draws nothing but the (black) field when the frame has no detector.
std::optional<DetectorReading> drawDetectorPlot(raster::Canvas& canvas, const FrameNumbers& frame,
                                                std::int32_t lenslet, int width, int height);

}  // namespace sensor
