#pragma once

#include <string>
#include <vector>

#include "raster/raster.h"

// An animated GIF read back with giflib's own decoder, for the tests that check
// what the exporter wrote.
struct GifFrame {
    raster::Raster picture;     // 0x00BBGGRR colours, through the frame's palette
    int delayHundredths = -1;   // -1 without a graphics control block
    int transparentIndex = -1;  // -1 when no colour is transparent
};

struct DecodedGif {
    bool read = false;          // giflib opened and decoded the whole file
    int globalColourCount = 0;  // 0 without a global palette
    bool loopsForever = false;  // NETSCAPE2.0 with loop count 0 before the first image
    std::vector<GifFrame> frames;
};

DecodedGif decodeGif(const std::string& path);
