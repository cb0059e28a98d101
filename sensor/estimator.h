#pragma once

#include <vector>

#include "sensor/frame_numbers.h"

namespace sensor {

// What the sensor's software does with the measured displacements: rebuilds the
// wavefront as a chain of segments, scores it against the truth, and lays out the
// curves the picture shows. Curves are drawn at twice the wavefront (times the
// exaggeration), against its sign.

// The random mode: each lenslet's step truncated on its own, from (50, 0).
void addRandomModeChain(FrameNumbers& frame);

// The chain's vertices at the lenslet edges, rows 0, s, ..., N s, in picture pixels
// of wavefront: the running sum of the measured runs s d / f from the top.
std::vector<double> chainVertices(const FrameNumbers& frame);

// Wavefront modes: the chain rebuilt from the measured displacements, the error
// figures, and the true curve, the chain and (in a closed loop, with frame.mirror
// set) the mirror, each drawn with its mean over the sensed rows at x = h0.
void addWavefrontCurves(FrameNumbers& frame, const WavefrontProfile& truth);

}  // namespace sensor
