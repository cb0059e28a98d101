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
    // How far a push moves a spot on a registered mirror, per cent of the pitch s
    // (the spot's window): p = that share of s rounded to whole pixels, at least 1,
    // and the push itself a = p s / f px of wavefront. Whole pixels, so that the
    // uniform source's rounding leaves a registered mirror's matrix exact.
    std::int32_t push = static_cast<std::int32_t>(kPushRange.initial);
    Reconstructor reconstructor = Reconstructor::Ideal;
    // K, the singular modes the measured reconstructor keeps; at most N are used.
    std::int32_t modes = static_cast<std::int32_t>(kModesRange.initial);
    friend bool operator==(const CalibrationOptions&, const CalibrationOptions&) = default;
};

}  // namespace sensor
