#include "sensor/estimator.h"

#include <cmath>

#include "sensor/optics.h"

namespace sensor {

void addRandomModeChain(FrameNumbers& frame) {
    WavefrontChain chain(frame.geometry.chainStart);
    for (LensletNumbers& l : frame.lenslets) {
        l.step = wavefrontStep(frame.settings, l.displacement);
        l.segment = chain.next(l.rows, *l.step);
    }
}

void addIntegratedChain(FrameNumbers& frame) {
    const FrameGeometry& geometry = frame.geometry;
    const std::int64_t f = focalLength(frame.settings);
    std::int64_t displacementSum = 0;
    std::int32_t x = geometry.chainStart;
    for (LensletNumbers& l : frame.lenslets) {
        displacementSum += l.displacement;
        const std::int32_t next =
            geometry.chainStart -
            static_cast<std::int32_t>(roundedQuotient(2 * geometry.pitch * displacementSum, f));
        l.segment = {{x, l.rows.top}, {next, l.rows.bottom}};
        x = next;
    }
}

std::vector<Point> trueCurve(const FrameGeometry& geometry, const WavefrontProfile& truth) {
    std::vector<Point> curve;
    curve.reserve(truth.numerator.size());
    for (std::size_t y = 0; y < truth.numerator.size(); ++y) {
        const auto run = roundedQuotient(2 * truth.numerator[y], truth.denominator);
        curve.push_back(
            {geometry.chainStart - static_cast<std::int32_t>(run), static_cast<std::int32_t>(y)});
    }
    return curve;
}

double trueCurveX(const FrameGeometry& geometry, const WavefrontProfile& truth, std::int32_t row) {
    return geometry.chainStart - 2.0 * truth.at(row);
}

double rmsError(const std::vector<LensletNumbers>& lenslets) {
    double sum = 0.0;
    for (const LensletNumbers& l : lenslets) {
        const double error = l.segment.end.x - *l.wavefrontX;
        sum += error * error;
    }
    return std::sqrt(sum / static_cast<double>(lenslets.size()));
}

}  // namespace sensor
