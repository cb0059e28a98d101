// How many lenslets a sensor should have: the rebuilt wavefront's error against
// the lenslet count at a fixed photon budget, printed as a Markdown table for the
// README. Turbulence D/r0 = 4, open loop, 3 px spots; each cell the error's RMS
// pooled over kScreens screens, and the share of spots whose light left its window.
// Few lenslets miss the turbulence between their edges (fitting error) and, with
// read noise, sum it over large windows; many lenslets have small windows that the
// spots leave (dynamic range).
#include <cmath>
#include <cstdio>
#include <vector>

#include "sensor/frame_numbers.h"

namespace {

constexpr int kScreens = 100;

struct Budget {
    std::int32_t photons;
    std::int32_t readNoise;
};

struct Cell {
    double errorRms = 0.0;
    double outOfWindow = 0.0;  // share of the spots
};

Cell measure(std::int32_t lenslets, Budget budget) {
    Cell cell;
    for (std::uint32_t screen = 0; screen < kScreens; ++screen) {
        sensor::FrameRequest request;
        request.settings.lenslets = lenslets;
        request.wavefront.mode = sensor::WavefrontMode::Turbulence;
        request.wavefront.dOverR0 = 4;
        request.seed = 1000 + 7919 * screen;
        request.detector = {sensor::NoiseSource::Photons, budget.photons, budget.readNoise, 3};
        const sensor::FrameNumbers frame = sensor::FrameMaker().make(request);
        cell.errorRms += frame.figures->errorRms * frame.figures->errorRms;
        cell.outOfWindow += static_cast<double>(frame.outOfWindow) / lenslets;
    }
    cell.errorRms = std::sqrt(cell.errorRms / kScreens);
    cell.outOfWindow /= kScreens;
    return cell;
}

}  // namespace

int main() {
    const std::vector<Budget> budgets = {{1000, 0}, {1000, 3}, {100, 3}};
    std::printf("| N |");
    for (const Budget& b : budgets) {
        std::printf(" F = %d, read noise %d e- (rad) |", b.photons, b.readNoise);
    }
    std::puts(" spots out of their window |");
    std::printf("|---|");
    for (std::size_t i = 0; i <= budgets.size(); ++i) {
        std::printf("---|");
    }
    std::puts("");
    for (const std::int32_t n : {3, 4, 6, 8, 12, 16, 24, 32, 48, 64}) {
        std::printf("| %d |", n);
        double out = 0.0;
        for (const Budget& b : budgets) {
            const Cell cell = measure(n, b);
            std::printf(" %.2f |", cell.errorRms);
            out = cell.outOfWindow;  // the same screens for every budget
        }
        std::printf(" %.1f %% |\n", 100.0 * out);
    }
    return 0;
}
