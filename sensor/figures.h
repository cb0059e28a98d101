#pragma once

#include <vector>

namespace sensor {

// Error figures of a wavefront given in picture pixels at every sensed row, in
// radians of phase (one radian is kPixelsPerRadian pixels), piston removed.

// The RMS of the phase about its mean.
double rmsRadians(const std::vector<double>& pixels);

// The Strehl ratio of the phase, exactly |mean of e^(i phi)|^2.
double strehlRatio(const std::vector<double>& pixels);

// The phase's tilt, signed: the slope b of its least-squares line a + b u over the
// rows, u running from -1 at the first to 1 at the last, in radians (so the tilt
// alone spans 2b from end to end). Positive when the phase grows downwards.
double tiltRadians(const std::vector<double>& pixels);

// Marechal's approximation e^(-sigma^2), sigma the RMS in radians.
double marechalStrehl(double rmsRadians);

}  // namespace sensor
