#pragma once

#include <string>
#include <vector>

#include "sensor/frame_numbers.h"

namespace exporter {

// The arguments that make ombrix-frame draw `request` into `output`: every setting
// that applies to the request's mode, none that the exporter would refuse there.
// Parsed back, they give the same request.
std::vector<std::string> frameArguments(const sensor::FrameRequest& request,
                                        const std::string& output);

// `words` as one line for a POSIX shell, separated by spaces: a word of only
// letters, digits and _@%+=:,./- stays as it is, any other is put in single quotes
// (a quote inside as '\''), so that no word splits, expands or runs anything.
std::string shellLine(const std::vector<std::string>& words);

}  // namespace exporter
