#pragma once

#include <ostream>

#include "exporter/options.h"

namespace exporter {

// One run with checked options: makes the frame, or frames K .. K + COUNT - 1 of
// one animation, writes the files and says on `out` what was written and how to make
// it again, or on `err` what failed. Returns the exit status, 0 or 1.
int runFrames(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace exporter
