#pragma once

#include <cstdint>
#include <vector>

#include "sensor/frame_numbers.h"

namespace sensor {

// What the sensor measures: for each lenslet its rows and the displacement of its
// spot, from the light that reaches it through the mirror (`mirrorEdges`: the
// mirror's surface at the lenslet edges, empty without one) plus the frame's pick,
// or the detector's centroid. Without a wavefront (`truth` null) only the picks.
std::vector<LensletNumbers> measuredLenslets(const FrameRequest& request,
                                             const FrameGeometry& geometry,
                                             const WavefrontProfile* truth,
                                             const std::vector<double>& mirrorEdges);

// What the software measures on every lenslet, picture px, and nothing more, for an
// earlier frame of a loop, which only moves the mirror: the same numbers, from the
// same draws in the same order, as the measured() of measuredLenslets' lenslets.
std::vector<double> loopMeasurements(const FrameRequest& request, const FrameGeometry& geometry,
                                     const std::vector<LensletRows>& rows,
                                     const WavefrontProfile& truth,
                                     const std::vector<double>& mirrorEdges);

// What the software integrates of each lenslet, from the top.
std::vector<double> measuredDisplacements(const std::vector<LensletNumbers>& lenslets);

}  // namespace sensor
