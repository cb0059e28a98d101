#pragma once

#include <cstdint>
#include <random>

#include <vector>
#include "sensor/deviates.h"

#include "sensor/wavefront.h"

namespace sensor {

// One endless straight cut through Kolmogorov turbulence, seen through a window
// of H + 1 pixel rows that slides along it (frozen flow). The cut's increments
// are drawn exactly: the first H by the Durbin-Levinson recursion, every later
// one from the H before it with the same order-H predictor, so any window's
// rows have exactly the structure function 6.88 (r / r0)^(5/3) for D / r0 = 1
// (D the window's height H). A seed and a position give the same window on every
// processor: only +, -, *, / and sqrt, in a fixed order.
class TurbulenceScreen {
public:
    TurbulenceScreen(std::uint32_t seed, std::int32_t height);

    // Slides the window so that its top row is sample `position` of the cut.
    // Forwards costs H multiply-adds per sample; backwards starts the cut again.
    void moveTo(std::int64_t position);
    std::int64_t position() const { return position_; }
    std::uint32_t seed() const { return seed_; }
    std::int32_t height() const { return height_; }

    // W(y) - W(0) in picture pixels for the given D / r0, at rows 0 .. H; with
    // `every` > 1 only at the rows that are multiples of it (a lenslet's edges), the
    // others left 0.
    WavefrontProfile profile(std::int32_t dOverR0, std::int32_t every = 1) const;

    // Phase in radians at rows 0 .. H relative to row 0, for D / r0 = 1.
    std::vector<double> phase() const;

private:
    void restart();
    void extend();  // one more increment past the window's bottom

    std::uint32_t seed_;
    std::int32_t height_;
    double scale_;  // radians per unit increment for D / r0 = 1
    std::mt19937 generator_;
    std::int64_t position_ = 0;
    // The window's H increments, oldest first from window_[oldest_], each stored
    // twice (at i and i + H) so that the window is always contiguous.
    std::vector<double> window_;
    std::size_t oldest_ = 0;
    std::vector<double> predictor_;  // order-H weights, oldest increment first
    double innovation_ = 0.0;        // standard deviation of what they cannot predict
    // (D / r0)^(5/6) for the D / r0 of the last profile, 0 before the first.
    mutable std::int32_t strengthOf_ = 0;
    mutable double strength_ = 0.0;
};

// Picture pixels of wavefront (optical path) per radian of phase: it sets the
// implied wavelength, 2 pi x 0.5 = pi px, that the detector's phase differences and
// the picture's paths share, so it is part of the model, not a display scale. The
// value keeps the default D / r0 = 8 readable left of the lenses.
inline constexpr double kPixelsPerRadian = 0.5;

// x^(1/3) for x >= 0 with basic operations only, identical on every processor.
double cubeRoot(double x);

}  // namespace sensor
