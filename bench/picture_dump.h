#pragma once

#include <string>

namespace bench {

// Writes frame_N.png (the frame engine's picture) and qpainter_N.png (the
// QPainter peer's) into dir for every N the benchmarks time, to check by eye
// that the two scenes match. False at the first picture that cannot be saved.
bool dumpPictures(const std::string& dir);

}  // namespace bench
