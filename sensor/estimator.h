#pragma once

#include <vector>

#include "sensor/frame_numbers.h"

namespace sensor {

// What the sensor's software does with the measured displacements: rebuilds the
// wavefront as a chain of segments, and scores it against the truth when that is
// known. The chain is drawn at twice the wavefront's run, against its sign.

// The random mode: each lenslet's step truncated on its own (the form's rule).
void addRandomModeChain(FrameNumbers& frame);

// Known wavefronts: the running sum of the measured runs, 2 s d / f each, rounded
// once per boundary instead of truncating every step.
void addIntegratedChain(FrameNumbers& frame);

// The true curve, drawn like the chain: one vertex per row 0 .. H.
std::vector<Point> trueCurve(const FrameGeometry& geometry, const WavefrontProfile& truth);

// Where the true curve is drawn at a row, before rounding to a pixel.
double trueCurveX(const FrameGeometry& geometry, const WavefrontProfile& truth, std::int32_t row);

// RMS of the chain against the true curve over the lenslets' bottom rows, pixels.
double rmsError(const std::vector<LensletNumbers>& lenslets);

}  // namespace sensor
