#pragma once

#include <string>
#include <vector>

namespace tools {

// Compares this build's digest lines with those another build of frame_digest
// printed into the file at `path`. Prints both machines' '#' lines, then either
// how many cases agree or each case that differs. Returns 0 when every case line
// is the same, 1 when any differs or is missing, 2 when the file cannot be read.
int compareDigests(const std::string& path, const std::vector<std::string>& ours);

}  // namespace tools
