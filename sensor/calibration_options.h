#pragma once

#include <cstdint>

#include "sensor/rules.h"

namespace sensor {

// How the mirror sits and how it is calibrated: the actuator grid's shift, the
// push-pull calibration's push, and the reconstructor the closed loop uses.
struct CalibrationOptions {
    // m, hundredths of the pitch, a multiple of kMisregistrationStep: actuator k
    // at row (k + m / 100) s.
    std::int32_t misregistration = static_cast<std::int32_t>(kMisregistrationRange.initial);
    // p, the whole pixels a push moves a spot by on a registered mirror: the push
    // itself is a = p s / f px of wavefront.
    std::int32_t push = static_cast<std::int32_t>(kPushRange.initial);
    Reconstructor reconstructor = Reconstructor::Ideal;
    // K, the singular modes the measured reconstructor keeps; at most N are used.
    std::int32_t modes = static_cast<std::int32_t>(kModesRange.initial);
    friend bool operator==(const CalibrationOptions&, const CalibrationOptions&) = default;
};

}  // namespace sensor
