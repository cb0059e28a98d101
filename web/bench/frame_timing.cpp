// Native side of the web benchmark: the same work as one ombrix_next call of the
// page in the random mode (a fresh frame: its numbers, its picture and its charts
// drawn, its state written), the very code of web/core compiled natively, repeated
// for a given time; prints the mean time per frame in nanoseconds.
//
// Usage: web_frame_timing LENSLETS NOISE SEED MILLISECONDS
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "web/core/ombrix_web.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: web_frame_timing LENSLETS NOISE SEED MILLISECONDS\n");
        return 2;
    }
    const std::int32_t lenslets = std::atoi(argv[1]);
    const std::int32_t noise = std::atoi(argv[2]);
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10));
    const auto budget = std::chrono::milliseconds(std::atoi(argv[4]));

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long frames = 0;
    Clock::time_point now;
    do {
        ombrix_next(lenslets, noise, seed);
        ++frames;
        now = Clock::now();
    } while (now - start < budget);
    const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(now - start);
    // The last pixel keeps the drawing from being optimised away.
    std::printf("%.1f %u\n", static_cast<double>(elapsed.count()) / frames,
                static_cast<unsigned>(ombrix_image_pixels(0)[480 * 480 * 4 - 4]));
    return 0;
}
