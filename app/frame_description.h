#pragma once

#include <QString>

#include "sensor/frame_numbers.h"
#include "sensor/palette.h"
#include "sensor/wavefront.h"

namespace app {

// The core's French texts of a mode, in the window's language: the core's own text
// is the catalogs' source, so a French window shows it as it is.
QString modeLabelText(sensor::WavefrontMode mode);
QString modeExplanationText(sensor::WavefrontMode mode);
// Likewise a palette's name and what a colour of the key marks.
QString paletteLabelText(sensor::Palette palette);
QString keyLabelText(const sensor::KeyEntry& entry);

// The frame in one sentence for screen readers, in the window's language; in
// French, word for word the core's sentence (sensor::describeFrame).
QString describeFrame(const sensor::FrameNumbers& frame);

// "1 image", "2 images": a count of frames.
QString framesText(std::int64_t frames);

}  // namespace app
