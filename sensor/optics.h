#pragma once

#include <cstdint>
#include <vector>

#include "sensor/geometry.h"
#include "sensor/settings.h"
#include "sensor/wavefront.h"

namespace sensor {

// What the light does: a lenslet images its part of the beam onto the detector,
// and the spot moves by the focal length times the mean slope there of what
// reaches it: the wavefront W, less the mirror's surface M when a loop runs.

// f: the distance from the lenslet plane to the detector, the lenslets' focal length.
std::int64_t focalLength(const Settings& settings);

// The spot's move for the light alone, in whole pixels, positive downwards:
// f (R(y2) - R(y1)) / s rounded to nearest, R = W - M. The lenslet sees R at its
// edges only. `mirrorEdges` is empty without a mirror, else its surface at the N + 1
// lenslet edges; without a mirror (or where it is flat) W's exact fraction is
// rounded, so the open loop's frames are exact.
std::int32_t slopeDisplacement(const Settings& settings, const FrameGeometry& geometry,
                               const LensletRows& rows, const WavefrontProfile& truth,
                               const std::vector<double>& mirrorEdges, std::int32_t lenslet);

// The same move unrounded: where the light's spot centre falls, relative to the
// reference spot, px. This is what the detector sees.
double exactDisplacement(const Settings& settings, const FrameGeometry& geometry,
                         const LensletRows& rows, const WavefrontProfile& truth,
                         const std::vector<double>& mirrorEdges, std::int32_t lenslet);

}  // namespace sensor
