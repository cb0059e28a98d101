#include "sensor/optics.h"

namespace sensor {

std::int64_t focalLength(const Settings& settings) {
    return settings.width - settings.planeX;
}

std::int32_t slopeDisplacement(const Settings& settings, const FrameGeometry& geometry,
                               const LensletRows& rows, const WavefrontProfile& truth) {
    const std::int64_t rise = truth.numerator[rows.bottom] - truth.numerator[rows.top];
    return static_cast<std::int32_t>(
        roundedQuotient(focalLength(settings) * rise, geometry.pitch * truth.denominator));
}

}  // namespace sensor
