#pragma once

#include <cstdint>
#include <vector>

#include "sensor/counter_draws.h"
#include "sensor/rules.h"

namespace sensor {

// The detector behind the lenslets, when it is the noise source, in the optics' own
// units: a lenslet of pitch s forms a spot of width about lambda / s, the detector's
// pixels are lambda / (2 s) of angle (two per diffraction width) whatever the pitch,
// and each lenslet reads a window of a settable number of them, centred on its
// reference. The whole aperture collects `photons` photo-electrons per frame,
// shared equally between the lenslets; each pixel adds Gaussian read noise.
// Applies to the wavefront modes.
struct DetectorOptions {
    NoiseSource source = NoiseSource::Uniform;
    std::int32_t photons = static_cast<std::int32_t>(kPhotonRange.initial);       // F
    std::int32_t readNoise = static_cast<std::int32_t>(kReadNoiseRange.initial);  // sigma_e
    // The spot's width over the diffraction's: 1 is a perfect lenslet.
    std::int32_t spotFactor = static_cast<std::int32_t>(kSpotFactorRange.initial);
    std::int32_t window = static_cast<std::int32_t>(kWindowRange.initial);  // M, pixels
    friend bool operator==(const DetectorOptions&, const DetectorOptions&) = default;
};

// The optics' scale. The diffraction spot of a 1-D lenslet is a sinc^2 of full width
// at half maximum 0.886 lambda / s; the detector sees it as the Gaussian of the same
// FWHM, sigma = 0.376 lambda / s (a sinc^2's own tails would make the centroid's
// variance depend on the window's edges). Where the lenslet is larger than r0 the
// seeing widens it towards the long-exposure FWHM 0.98 lambda / r0, sigma = 0.416
// lambda / r0.
inline constexpr double kDiffractionSigma = 0.376;  // lambda / s
inline constexpr double kSeeingSigma = 0.416;       // lambda / r0
inline constexpr double kPixelsPerDiffraction = 2.0;
// A spot that moves one pixel, lambda / (2 s) of angle, measures pi radians of phase
// difference across its lenslet: 2 pi s / lambda times the angle.
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kRadiansPerPixel = 2.0 * kPi / kPixelsPerDiffraction;

// The spot's standard deviation in detector pixels: the diffraction's times the
// factor, or the seeing's where that is wider; pitchOverR0 is s / r0 (0 without
// turbulence).
double spotSigmaPixels(std::int32_t spotFactor, double pitchOverR0);

// Picture pixels of spot displacement (f x mean slope) per detector pixel for a
// lenslet of this pitch: the phase difference pi, as a path of pi x kPixelsPerRadian
// px across s rows, seen at the focal length f. 19.9 at s = 30, f = 380.
double picturePixelsPerDetectorPixel(std::int32_t pitch, std::int64_t focalLength);

// Deviates from the frame's own counter-based stream with +, -, x, / and sqrt only,
// in a fixed order, so a seed and a frame give the same counts on every processor
// and standard library. A Gaussian sums eight 16-bit uniforms from four fresh
// words (one Philox block), scaled to unit variance, because a window needs up to
// two per pixel.
class DetectorDraws {
public:
    DetectorDraws(std::uint32_t seed, std::int64_t frame)
        : generator_(seed, frame, DrawPurpose::Detector) {}
    double uniform();   // in (0, 1), never either end: 32 bits
    double gaussian();  // mean 0, variance 1, |z| <= 4 sqrt(3 / 2) = 4.9
    // Poisson with this mean: below kExactBelow by inverting its distribution function
    // with one uniform, above it the normal approximation with a continuity
    // correction. A mean of 0 draws nothing.
    std::int64_t poisson(double mean);

    static constexpr double kExactBelow = 12.0;

private:
    std::uint64_t bits(int count);  // the next `count` (16 or 32) bits

    FrameDraws generator_;
    std::uint64_t word_ = 0;
    int left_ = 0;  // bits of word_ not yet used, taken from the low end
};

// One lenslet's window as read out, in detector pixels. Invariant: counts has one
// value per pixel of the window, top first; pixel j's centre is j - (M - 1) / 2
// pixels from the reference, so the window spans -M/2 .. M/2.
struct Detection {
    std::vector<double> counts;  // what was read: photons plus read noise, electrons
    std::int64_t photons = 0;    // photo-electrons detected in the window
    double sigma = 0.0;          // the spot's standard deviation, pixels
    double position = 0.0;       // where the light's spot centre fell, pixels
    // The counts' centre of gravity, pixels from the reference, kept within the
    // window; 0 when the window read nothing (or less than nothing), as a spot lost
    // to the sensor.
    double centroid = 0.0;
    // The centroid as the picture's displacement, px: what the software integrates.
    double displacement = 0.0;

    double phaseDifference() const { return kRadiansPerPixel * centroid; }  // rad
};

// Mean photo-electrons on each pixel of an M-pixel window for a Gaussian spot of
// `photons` in all, centred `position` pixels from the reference. Light outside the
// window is lost, and so is the light past 6 sigma (under 2e-9 of it).
std::vector<double> spotImage(std::int32_t window, double position, double sigma, double photons);

// Reads one window: Poisson counts about the spot image, then read noise, then the
// centroid. The draws advance by one per pixel with light, and one per pixel for the
// read noise when there is any.
Detection readWindow(const DetectorOptions& options, double position, double sigma, double photons,
                     DetectorDraws& draws);

// Whether a spot centred `position` pixels from the reference falls on its window.
bool insideWindow(std::int32_t window, double position);

}  // namespace sensor
