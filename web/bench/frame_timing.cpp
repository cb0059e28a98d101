// Native side of the web benchmark: the same work as one ombrix_draw call (the
// frame's numbers from FrameMaker, then the drawing into a 480 x 480 raster),
// repeated for a given time; prints the mean time per frame in nanoseconds.
//
// Usage: web_frame_timing LENSLETS NOISE SEED MILLISECONDS
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "raster/raster.h"
#include "raster/raster_canvas.h"
#include "sensor/frame.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: web_frame_timing LENSLETS NOISE SEED MILLISECONDS\n");
        return 2;
    }
    sensor::FrameRequest request;
    request.settings.lenslets = std::atoi(argv[1]);
    request.settings.noise = std::atoi(argv[2]);
    request.seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const auto budget = std::chrono::milliseconds(std::atoi(argv[4]));

    sensor::FrameMaker maker;
    raster::Raster raster(sensor::kFieldSize, sensor::kFieldSize);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long frames = 0;
    Clock::time_point now;
    do {
        raster::RasterCanvas canvas(raster);
        sensor::drawFrame(canvas, maker.make(request));
        ++frames;
        now = Clock::now();
    } while (now - start < budget);
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - start);
    // The last pixel keeps the drawing from being optimised away.
    std::printf("%.1f %u\n", static_cast<double>(elapsed.count()) / frames,
                static_cast<unsigned>(raster.pixel(479, 479)));
    return 0;
}
