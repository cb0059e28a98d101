#pragma once

#include <cstdint>
#include <vector>

#include "raster/canvas.h"
#include "sensor/calibration.h"

namespace sensor {

// Colours of the calibration's pictures, as each edition names them in its legend.
inline constexpr raster::Color kPositiveEntry = 0x0060FF;  // orange (0x00BBGGRR)
inline constexpr raster::Color kNegativeEntry = 0xFFA000;  // sky blue
inline constexpr raster::Color kMeasuredValues = raster::clLime;
inline constexpr raster::Color kIdealValues = raster::clYellow;
inline constexpr raster::Color kModesCut = raster::clRed;

// The interaction matrix as a small image in a width x height field: one cell per
// entry, lenslet i's row from the top and actuator k's column from the left, black
// at 0, brighter orange the more positive, brighter blue the more negative, full
// colour at +-scale. Returns the scale: the next 1, 2 or 5 times a power of ten at
// or above the largest |entry| (1 for an empty or zero matrix).
double drawInteractionMatrix(raster::Canvas& canvas, const Calibration& calibration, int width,
                             int height);

// The colour an entry is drawn in at that scale: each channel the whole number
// nearest to the full colour's times |entry| / scale (|entry| above the scale
// counts as the scale).
raster::Color matrixEntryColour(double entry, double scale);

// Where the singular values' log axis is: a whole number of decades, and each
// decade's line with its pixel row, so that each edition can write them beside it.
struct SingularAxis {
    std::int32_t lowestDecade = 0;   // the plot's bottom is 10^lowestDecade
    std::int32_t highestDecade = 0;  // its top, 10^highestDecade
    struct Tick {
        double value;  // 10^decade
        int row;
    };
    std::vector<Tick> ticks;  // from the bottom up
};

// The singular values on a log scale in a width x height field: mode k = 1 .. N
// from left to right, in lime the measured ones and in yellow the registered
// mirror's, each a line through a 3 x 3 square per mode, over a dark grey line at
// each power of ten; a zero value sits on the bottom line. When `modes` < N a red
// line after mode K marks the modes a reconstructor leaves out. The axis spans the
// decades around every value shown, found by multiplying by ten (no logarithm).
SingularAxis drawSingularValues(raster::Canvas& canvas, const Calibration& calibration,
                                std::int32_t modes, int width, int height);

}  // namespace sensor
