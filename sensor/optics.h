#pragma once

#include <cstdint>

#include "sensor/geometry.h"
#include "sensor/settings.h"
#include "sensor/wavefront.h"

namespace sensor {

// What the light does: a lenslet images its part of the beam onto the detector,
// and the spot moves by the focal length times the wavefront's mean slope there.

// f: the distance from the lenslet plane to the detector, the lenslets' focal length.
std::int64_t focalLength(const Settings& settings);

// The spot's move for the wavefront alone, in whole pixels, positive downwards:
// f (W(y2) - W(y1)) / s rounded to nearest. The lenslet sees W at its edges only.
std::int32_t slopeDisplacement(const Settings& settings, const FrameGeometry& geometry,
                               const LensletRows& rows, const WavefrontProfile& truth);

}  // namespace sensor
