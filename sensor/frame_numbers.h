#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "sensor/geometry.h"
#include "sensor/settings.h"
#include "sensor/turbulence.h"
#include "sensor/wavefront.h"

namespace sensor {

// Everything known about one lenslet of a frame, in drawing order.
struct LensletNumbers {
    std::int32_t index = 0;  // 1-based, from the top
    LensletRows rows;
    std::int32_t displacement = 0;  // d, positive downwards: the wavefront's own plus the pick
    // The per-lenslet truncated step; only the random mode's chain is built from it.
    std::optional<WavefrontStep> step;
    std::int32_t referenceSpotY = 0;  // centre row of the reference spot
    std::int32_t displacedSpotY = 0;  // centre row of the displaced spot
    Segment segment;                  // of the rebuilt wavefront; its end is the chain at y2
    std::optional<std::int32_t> slopeDisplacement;  // noise-free d; known wavefronts only
    std::optional<double> wavefrontX;               // the true curve's x at y2; known only
};

// One frame as numbers: the picture, the table and the description are all made
// from this and nothing else.
struct FrameNumbers {
    Settings settings;
    WavefrontMode mode = WavefrontMode::Random;
    FrameGeometry geometry;
    std::vector<std::int32_t> gridRows;  // y_k, k = 1 .. N
    std::vector<LensletNumbers> lenslets;
    std::vector<Point> trueCurve;    // one vertex per row 0 .. H; empty in random mode
    std::optional<double> rmsError;  // rebuilt - true over the lenslets' bottom rows, pixels
};

// Everything that fixes one frame. Frame K's picks are seeded with seed + K
// (mod 2^32), or are the given displacements; the turbulence screen is seeded
// with the seed alone and slid by K * wind rows.
struct FrameRequest {
    Settings settings;
    WavefrontOptions wavefront;
    std::uint32_t seed = 0;
    std::int64_t frame = 0;  // within kFrameRange
    // Stand in for the random picks, one per lenslet from the top (0 past the end).
    std::optional<std::vector<std::int32_t>> displacements;
};

// The one way into a frame: every edition, test and benchmark asks a maker for
// the numbers of a request, then draws, tables or describes those. A maker keeps
// the turbulence screen between requests, so that the next frame of an animation
// only slides it by the wind; a fresh maker gives the same numbers.
class FrameMaker {
public:
    FrameNumbers make(const FrameRequest& request);

private:
    WavefrontProfile truthFor(const FrameRequest& request);

    std::optional<TurbulenceScreen> screen_;
};

}  // namespace sensor
