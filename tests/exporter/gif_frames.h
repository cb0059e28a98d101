#pragma once

#include <string>
#include <vector>

#include "raster/raster.h"

// An animated GIF read back with giflib's own decoder, for the tests that check
// what the exporter wrote: each frame as a viewer shows it, its stored rectangle
// drawn over what the frame before left on the logical screen.
struct GifFrame {
    raster::Raster picture;     // the whole screen, 0x00BBGGRR colours through the palette
    int delayHundredths = -1;   // -1 without a graphics control block
    int transparentIndex = -1;  // -1 when no colour is transparent
    int disposal = -1;          // the block's disposal mode; -1 without one
    int left = 0, top = 0, width = 0, height = 0;  // the rectangle stored
};

struct DecodedGif {
    bool read = false;          // giflib opened and decoded the whole file
    int globalColourCount = 0;  // 0 without a global palette
    bool loopsForever = false;  // NETSCAPE2.0 with loop count 0 before the first image
    std::vector<GifFrame> frames;
};

DecodedGif decodeGif(const std::string& path);
