#pragma once

#include <string>
#include <vector>

#include "sensor/frame_numbers.h"

namespace exporter {

// The frame's numbers as CSV: a header, then one row per lenslet from the top. The
// last four columns are the wavefront's own displacement and the true curve's x at
// y2 (both empty in random mode), the rebuilt chain's x at y2, and the mirror's x
// at y2 (empty unless the loop is closed); the x are all as drawn at factor 1.
std::string frameTable(const std::vector<sensor::LensletNumbers>& lenslets);

// `value` with two decimals and a decimal point ("%.2f" in the C locale).
std::string twoDecimals(double value);

}  // namespace exporter
