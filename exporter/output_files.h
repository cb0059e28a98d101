#pragma once

#include <string>

#include "exporter/options.h"
#include "raster/raster.h"

namespace exporter {

// Writes the image, and the table when one is asked for, each first to a temporary
// file beside its target that is renamed into place only once everything is
// written: a failure leaves existing files untouched and creates none.
// Returns an empty string on success, else one line saying what failed.
std::string writeOutputs(const raster::Raster& raster, const Options& options,
                         const std::string& tableText);

}  // namespace exporter
