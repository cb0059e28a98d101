#pragma once

#include <cstdint>
#include <vector>

#include "sensor/counter_draws.h"
#include "sensor/geometry.h"
#include "sensor/rules.h"

namespace sensor {

// The detector behind the lenslets, when it is the noise source: the whole
// aperture collects `photons` photo-electrons per frame, shared equally between
// the lenslets; each pixel adds Gaussian read noise. Applies to the wavefront modes.
struct DetectorOptions {
    NoiseSource source = NoiseSource::Uniform;
    std::int32_t photons = static_cast<std::int32_t>(kPhotonRange.initial);       // F
    std::int32_t readNoise = static_cast<std::int32_t>(kReadNoiseRange.initial);  // sigma_e
    std::int32_t spotWidth = static_cast<std::int32_t>(kSpotWidthRange.initial);  // w, FWHM px
    friend bool operator==(const DetectorOptions&, const DetectorOptions&) = default;
};

// Deviates from the frame's own counter-based stream with +, -, x, / and sqrt only,
// in a fixed order, so a seed and a frame give the same counts on every processor
// and standard library. A Gaussian sums twelve 16-bit uniforms from three fresh
// 64-bit words, because a window needs up to two per pixel.
class DetectorDraws {
public:
    DetectorDraws(std::uint32_t seed, std::int64_t frame)
        : generator_(seed, frame, DrawPurpose::Detector) {}
    double uniform();   // in (0, 1), never either end: 32 bits
    double gaussian();  // mean 0, variance 1, |z| <= 6
    // Poisson with this mean: Knuth's product of uniforms below kKnuthBelow, above it
    // the normal approximation with a continuity correction. A mean of 0 draws nothing.
    std::int64_t poisson(double mean);

    static constexpr double kKnuthBelow = 12.0;

private:
    std::uint64_t bits(int count);  // the next `count` (16 or 32) bits

    FrameDraws generator_;
    std::uint64_t word_ = 0;
    int left_ = 0;  // bits of word_ not yet used, taken from the low end
};

// One lenslet's centroid window as read out. Invariant: the window is the
// lenslet's own rows, top .. bottom - 1, one count per row.
struct Detection {
    std::vector<double> counts;  // what was read: photons plus read noise, electrons
    std::int64_t photons = 0;    // photo-electrons detected in the window
    // The counts' centre of gravity less the reference row, px, kept within the
    // window's rows; 0 when the window read nothing (or less than nothing), as a
    // spot lost to the sensor.
    double centroid = 0.0;
};

// A spot's full width at half maximum over its standard deviation, 2 sqrt(2 ln 2).
inline constexpr double kFwhmPerSigma = 2.35482004503094938202;

// Mean photo-electrons on each row of the window of `rows` for a Gaussian line
// image of `photons` in all, centred at row `centre` (fractional; a row's pixel
// spans row - 1/2 .. row + 1/2). Light outside the window is lost.
std::vector<double> spotImage(const LensletRows& rows, double centre, double photons, double fwhm);

// Reads one window: Poisson counts about the spot image, then read noise, then the
// centroid. The draws advance by one per non-empty pixel, and one per pixel for the
// read noise when there is any.
Detection readWindow(const LensletRows& rows, double centre, double photons,
                     const DetectorOptions& options, DetectorDraws& draws);

// Whether a spot centred at `centre` falls on its own window's pixels.
bool insideWindow(const LensletRows& rows, double centre);

}  // namespace sensor
