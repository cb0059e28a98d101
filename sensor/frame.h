#pragma once

#include "raster/canvas.h"
#include "sensor/frame_numbers.h"
#include "sensor/settings.h"

namespace sensor {

// Clears the 480 x 480 field black (the palette's field colour).
void InitGraph(raster::Canvas& canvas, Palette palette = Palette::Classic);
// Subaperture grid rows, the true wavefront over them when there is one, then the
// lenslet plane over both.
void LimPupille(raster::Canvas& canvas, const FrameNumbers& frame);
// Lenslet by lenslet: lens, reference spot, rays, displaced spot, wavefront segment.
void DessinLentille(raster::Canvas& canvas, const FrameNumbers& frame);

// Each step draws in the frame's palette.
// The three steps in order: one whole frame.
void drawFrame(raster::Canvas& canvas, const FrameNumbers& frame);

}  // namespace sensor
