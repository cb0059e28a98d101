// The closed loop's residual against the wind and the delay: the table of the
// "Closing the loop" in docs/lessons.md, measured rather than promised (the temporal-error
// laws of the literature are for 2-D pupils). Turbulence D/r0 = 8 on 16 lenslets,
// no noise, gain 0.5; the residual's RMS over frames 100 to 299 (the loop settled),
// pooled over 20 screens.
#include <cmath>
#include <cstdio>

#include "sensor/frame_numbers.h"

namespace {

double residualRms(std::int32_t wind, std::int32_t delay) {
    double squares = 0.0;
    int count = 0;
    for (std::uint32_t screen = 0; screen < 20; ++screen) {
        sensor::FrameRequest request;
        request.settings.lenslets = 16;
        request.settings.noise = 0;
        request.wavefront.mode = sensor::WavefrontMode::Turbulence;
        request.wavefront.dOverR0 = 8;
        request.wavefront.wind = wind;
        request.seed = 300 + 13 * screen;
        request.loop = {true, 50, delay};
        sensor::FrameMaker maker;
        for (std::int64_t k = 0; k < 300; ++k) {
            request.frame = k;
            const sensor::FrameNumbers frame = maker.make(request);
            if (k >= 100) {
                squares += *frame.figures->residualRms * *frame.figures->residualRms;
                ++count;
            }
        }
    }
    return std::sqrt(squares / count);
}

}  // namespace

int main() {
    std::puts("| wind (px/frame) | residual, 1 frame delay (rad) | residual, 2 frames (rad) |");
    std::puts("|---|---|---|");
    for (const std::int32_t wind : {0, 4, 16, 40}) {
        std::printf("| %d | %.2f | %.2f |\n", wind, residualRms(wind, 1), residualRms(wind, 2));
    }
    return 0;
}
