#pragma once

#include <ostream>

#include "exporter/options.h"
#include "sensor/frame_numbers.h"

namespace exporter {

// The request of the first frame the options ask for. The seed is used unless given
// displacements replace every pick and no turbulence screen needs one; a random
// seed is fixed once here, so that it can be printed.
sensor::FrameRequest firstRequest(const Options& options);

// One run with checked options: makes the frame, or frames K .. K + COUNT - 1 of
// one animation (the loop, when closed, run from frame 0), writes the files and
// says on `out` what was written, how to make it again and the last frame's
// figures, or on `err` what failed. Returns the exit status, 0 or 1.
int runFrames(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace exporter
