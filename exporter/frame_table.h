#pragma once

#include <string>
#include <vector>

#include "sensor/frame_numbers.h"

namespace exporter {

// The frame's numbers as CSV: a header, then one row per lenslet from the top.
std::string frameTable(const std::vector<sensor::LensletNumbers>& lenslets);

}  // namespace exporter
