/*
 * Turns the rise of the wavefront across one lenslet into the move of its spot, once rounded and
 * once exact. Both functions take the rise between the lenslet's edge rows, subtract the mirror's
 * rise over the same edges, and scale by focal length over pitch; they must change together.
 */
#include "sensor/optics.h"

#include <cmath>

namespace sensor {

std::int64_t focalLength(const Settings& settings) {
    return settings.width - settings.planeX;
}

namespace {

// Lenslets count from 1, so lenslet 1 spans edges[0] to edges[1]; a non-empty list needs an entry
// at index `lenslet`.
double mirrorRiseOver(const std::vector<double>& edges, std::int32_t lenslet) {
    return edges.empty() ? 0.0
                         : edges[static_cast<std::size_t>(lenslet)] -
                               edges[static_cast<std::size_t>(lenslet - 1)];
}

}  // namespace

std::int32_t slopeDisplacement(const Settings& settings, const FrameGeometry& geometry,
                               const LensletRows& rows, const WavefrontProfile& truth,
                               const std::vector<double>& mirrorEdges, std::int32_t lenslet) {
    const std::int64_t rise = truth.numerator[rows.bottom] - truth.numerator[rows.top];
    const double mirrorRise = mirrorRiseOver(mirrorEdges, lenslet);
    // Zero means no mirror or equal edges: the quotient then stays in integers until its single
    // rounding.
    if (mirrorRise == 0.0) {
        return static_cast<std::int32_t>(
            roundedQuotient(focalLength(settings) * rise, geometry.pitch * truth.denominator));
    }
    const double residualRise =
        static_cast<double>(rise) / static_cast<double>(truth.denominator) - mirrorRise;
    // Halves go away from zero. With f = 300, pitch 50, a wavefront rise of 4 and a mirror rise of
    // 1.45, 300 x 2.55 / 50 = 15.3 gives 15.
    return static_cast<std::int32_t>(
        std::round(static_cast<double>(focalLength(settings)) * residualRise / geometry.pitch));
}

double exactDisplacement(const Settings& settings, const FrameGeometry& geometry,
                         const LensletRows& rows, const WavefrontProfile& truth,
                         const std::vector<double>& mirrorEdges, std::int32_t lenslet) {
    const std::int64_t rise = truth.numerator[rows.bottom] - truth.numerator[rows.top];
    const double mirrorRise = mirrorRiseOver(mirrorEdges, lenslet);
    // The products are still integers here; the one division is where rounding error can enter.
    if (mirrorRise == 0.0) {
        return static_cast<double>(focalLength(settings) * rise) /
               static_cast<double>(geometry.pitch * truth.denominator);
    }
    const double residualRise =
        static_cast<double>(rise) / static_cast<double>(truth.denominator) - mirrorRise;
    return static_cast<double>(focalLength(settings)) * residualRise / geometry.pitch;
}

}  // namespace sensor
