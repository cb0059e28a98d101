// What dropping singular modes from the measured reconstructor does, measured: the
// table of docs/calibration.md ("Dropping modes, measured"). 16 lenslets, gain 0.5, one frame of
// delay, push 100 % (the spots move 30 px), on a registered mirror and on one
// slipped by half a pitch. For each count K of modes kept:
// - the noise trace, trace((M^T M)^+) over the K modes in units of (s / f)^2, from
//   the calibration measured noise-free;
// - the noise the mirror takes: flat wavefront, uniform picks of P = 5 (variance 2
//   px^2) in the calibration and every frame; the actuators' mean square over
//   frames 50 to 499, pooled over 10 seeds, against g / (2 - g) sigma^2 times the
//   seed's noise trace over the N + 1 actuators;
// - the residual the mirror leaves on still turbulence (D/r0 = 8, no wind, no
//   noise) at frame 40, RMS over 20 screens, in radians over every sensed row;
// - the same with picks of P = 5 and P = 21 (36.7 px^2), frames 50 to 99 pooled
//   over 10 screens: the calibration is as noisy as the frames.
#include <cmath>
#include <cstdio>

#include "sensor/calibration.h"
#include "sensor/frame_numbers.h"

namespace {

constexpr std::int32_t kLenslets = 16;
constexpr std::int32_t kNoise = 5;
constexpr std::int32_t kLoudNoise = 21;

sensor::FrameRequest loopRequest(std::int32_t misregistration, std::int32_t modes,
                                 std::int32_t noise, std::uint32_t seed) {
    sensor::FrameRequest request;
    request.settings.lenslets = kLenslets;
    request.settings.noise = noise;
    request.seed = seed;
    request.loop = {true, 50, 1};
    request.calibration = {misregistration, 100, sensor::Reconstructor::Measured, modes};
    return request;
}

struct MirrorNoise {
    double measured = 0.0;  // px^2
    double law = 0.0;
};

MirrorNoise mirrorNoise(std::int32_t misregistration, std::int32_t modes) {
    const double gain = 0.5;
    const double pick = (kNoise * kNoise - 1) / 12.0;
    MirrorNoise noise;
    int frames = 0;
    constexpr int kSeeds = 10;
    for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
        sensor::FrameRequest request = loopRequest(misregistration, modes, kNoise, 900 + 31 * seed);
        request.wavefront.mode = sensor::WavefrontMode::Flat;
        sensor::FrameMaker maker;
        noise.law += gain / (2 - gain) * pick * maker.calibration(request).noiseTrace(modes) /
                     (kLenslets + 1) / kSeeds;
        for (std::int64_t k = 0; k < 500; ++k) {
            request.frame = k;
            const sensor::FrameNumbers frame = maker.make(request);
            if (k >= 50) {
                for (const double a : frame.mirror->actuators) {
                    noise.measured += a * a;
                }
                frames += kLenslets + 1;
            }
        }
    }
    noise.measured /= frames;
    return noise;
}

// RMS of the residual over frames first .. last of `screens` still screens.
double turbulenceResidual(std::int32_t misregistration, std::int32_t modes, std::int32_t noise,
                          int screens, std::int64_t first, std::int64_t last) {
    double squares = 0.0;
    int count = 0;
    for (std::uint32_t screen = 0; screen < static_cast<std::uint32_t>(screens); ++screen) {
        sensor::FrameRequest request = loopRequest(misregistration, modes, noise, 40 + 17 * screen);
        request.wavefront.mode = sensor::WavefrontMode::Turbulence;
        request.wavefront.dOverR0 = 8;
        request.wavefront.wind = 0;
        sensor::FrameMaker maker;
        for (std::int64_t k = 0; k <= last; ++k) {
            request.frame = k;
            const sensor::FrameNumbers frame = maker.make(request);
            if (k >= first) {
                squares += *frame.figures->residualRms * *frame.figures->residualRms;
                ++count;
            }
        }
    }
    return std::sqrt(squares / count);
}

}  // namespace

int main() {
    for (const std::int32_t misregistration : {0, 50}) {
        std::printf("\nmisregistration %.2f pitch\n\n", misregistration / 100.0);
        std::puts(
            "| modes K | noise trace ((s/f)^2) | mirror noise at P = 5, measured (10^-3 px^2) | "
            "law (10^-3 px^2) | residual on still turbulence, no noise (rad) | P = 5 (rad) | "
            "P = 21 (rad) |");
        std::puts("|---|---|---|---|---|---|---|");
        const sensor::Calibration clean =
            sensor::calibrate(loopRequest(misregistration, kLenslets, 0, 1));
        const double unit = 380.0 / 30.0;
        for (const std::int32_t modes : {16, 15, 14, 12, 10, 8, 4}) {
            const MirrorNoise noise = mirrorNoise(misregistration, modes);
            std::printf("| %d | %.1f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", modes,
                        clean.noiseTrace(modes) * unit * unit, 1e3 * noise.measured,
                        1e3 * noise.law, turbulenceResidual(misregistration, modes, 0, 20, 40, 40),
                        turbulenceResidual(misregistration, modes, kNoise, 10, 50, 99),
                        turbulenceResidual(misregistration, modes, kLoudNoise, 10, 50, 99));
        }
    }
    return 0;
}
