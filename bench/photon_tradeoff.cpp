// How many lenslets a sensor should have: the rebuilt wavefront's error against
// the lenslet count at a fixed photon budget, printed as a Markdown table for the
// docs/lessons.md. Turbulence D/r0 = 8, open loop, a perfect lenslet's spot on a 16-pixel
// window; each cell the error's RMS pooled over kScreens screens, and the share of
// spots whose light left its window. Few lenslets miss the turbulence between
// their edges (fitting error, about 0.26 (s / r0)^(5/3) rad^2) and see a spot
// widened by the seeing where s > r0; many lenslets share the photons more thinly,
// and each measures its phase difference no better for being small, so the chain's
// noise grows about as N^2 / F.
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
        request.wavefront.dOverR0 = 8;
        request.seed = 1000 + 7919 * screen;
        request.detector = {sensor::NoiseSource::Photons, budget.photons, budget.readNoise, 1, 16};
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
    const std::vector<Budget> budgets = {{300, 0}, {1000, 0}, {10000, 0}, {1000000, 0}, {10000, 3}};
    const std::vector<std::int32_t> counts = {3, 4, 6, 8, 12, 16, 24, 32, 48, 64};
    std::printf("| N | s / r0 |");
    for (const Budget& b : budgets) {
        std::printf(" F = %d, %d e- (rad) |", b.photons, b.readNoise);
    }
    std::puts(" spots out of their window |");
    std::printf("|---|---|");
    for (std::size_t i = 0; i <= budgets.size(); ++i) {
        std::printf("---|");
    }
    std::puts("");
    std::vector<double> best(budgets.size(), 1e300);
    std::vector<std::int32_t> bestCount(budgets.size(), 0);
    for (const std::int32_t n : counts) {
        std::printf("| %d | %.2f |", n, (480 / n) * 8.0 / 480);
        double out = 0.0;
        for (std::size_t i = 0; i < budgets.size(); ++i) {
            const Cell cell = measure(n, budgets[i]);
            std::printf(" %.2f |", cell.errorRms);
            out = cell.outOfWindow;  // the same screens for every budget
            if (cell.errorRms < best[i]) {
                best[i] = cell.errorRms;
                bestCount[i] = n;
            }
        }
        std::printf(" %.1f %% |\n", 100.0 * out);
    }
    std::printf("\nBest N:");
    for (std::size_t i = 0; i < budgets.size(); ++i) {
        std::printf(" %d (F = %d, %d e-)%s", bestCount[i], budgets[i].photons, budgets[i].readNoise,
                    i + 1 < budgets.size() ? "," : "\n");
    }
    return 0;
}
