#pragma once

// Frames that are hard to draw right, for the tests of whole pictures.

#include <cstdint>
#include <string>
#include <vector>

#include "requests.h"
#include "sensor/frame_numbers.h"
#include "sensor/wavefront.h"

namespace sensor {

// A frame to draw: a name for the report, and its request.
struct NamedRequest {
    std::string name;
    FrameRequest request;
};

// Wavefront modes move spots much further than the random picks: a ray to a spot
// far below crosses the plane column steeply, down through the rows of the lenses
// below it, before they are filled. No fill may leave its lens for any of them.
inline FrameRequest wavefrontRequest(int n, WavefrontOptions wavefront,
                                     std::int32_t exaggeration = 1) {
    FrameRequest request = seededRequest(Settings{.lenslets = n, .noise = 150}, 2024);
    request.wavefront = wavefront;
    request.exaggeration = exaggeration;
    return request;
}

inline FrameRequest loopRequest(int n, WavefrontOptions wavefront, std::int32_t gain,
                                std::int64_t frameNumber) {
    FrameRequest request = seededRequest(Settings{.lenslets = n, .noise = 10}, 2024);
    request.wavefront = wavefront;
    request.loop = {true, gain, 1};
    request.frame = frameNumber;
    return request;
}

// The frames reported flooded, then every polynomial mode and the sinusoid at the
// ends of the amplitude, and loops driven past their stability edge.
inline std::vector<NamedRequest> hardWavefronts() {
    using M = WavefrontMode;
    std::vector<NamedRequest> cases = {
        {"ringing tilt loop, gain 2.10", loopRequest(16, {M::Tilt, 30}, 210, 30)},
        {"diverged turbulence loop, gain 2.50",
         loopRequest(16, {M::Turbulence, 10, 8, 4}, 250, 60)},
        {"sinusoid A=40", wavefrontRequest(16, {.mode = M::Sinusoid, .amplitude = 40})},
        {"sinusoid A=-40", wavefrontRequest(16, {.mode = M::Sinusoid, .amplitude = -40})},
        {"spherical A=-60", wavefrontRequest(16, {M::Spherical, -60})},
    };
    for (int n = 3; n <= 64; ++n) {
        const std::string at = " N=" + std::to_string(n);
        for (const M mode : {M::Tilt, M::Defocus, M::Coma, M::Spherical}) {
            for (const std::int32_t a : {-60, 60}) {
                cases.push_back({std::string(modeName(mode)) + " A=" + std::to_string(a) + at,
                                 wavefrontRequest(n, {mode, a}, n % 2 == 0 ? 10 : 1)});
            }
        }
        for (const std::int32_t period : {8, 24, 96}) {
            cases.push_back({"sinusoid A=60 T=" + std::to_string(period) + at,
                             wavefrontRequest(n, {.mode = M::Sinusoid,
                                                  .amplitude = n % 2 == 0 ? 60 : -60,
                                                  .period = period})});
        }
        if (n % 6 == 3) {
            cases.push_back({"diverged tilt loop" + at, loopRequest(n, {M::Tilt, 60}, 250, 40)});
        }
    }
    return cases;
}

}  // namespace sensor
