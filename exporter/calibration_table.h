#pragma once

#include <string>

#include "sensor/calibration.h"

namespace exporter {

// The interaction matrix as CSV: a header "lenslet,actuator_0,...,actuator_N", then
// one row per lenslet from the top, each entry px of spot displacement per px of
// push, as the shortest decimal that reads back to the same double.
std::string calibrationTable(const sensor::Calibration& calibration);

}  // namespace exporter
