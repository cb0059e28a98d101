#pragma once

#include "raster/canvas.h"
#include "sensor/displacements.h"
#include "sensor/settings.h"

namespace sensor {

// Clears the 480 x 480 field black.
void InitGraph(raster::Canvas& canvas);
// Subaperture grid rows, then the lenslet plane over them.
void LimPupille(raster::Canvas& canvas, const Settings& settings);
// Lenslet by lenslet: lens, reference spot, rays, displaced spot, wavefront segment.
void DessinLentille(raster::Canvas& canvas, const Settings& settings, Displacements& displacements);

// The three steps in order: one whole frame.
void drawFrame(raster::Canvas& canvas, const Settings& settings, Displacements& displacements);

}  // namespace sensor
