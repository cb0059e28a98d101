#pragma once

#include <array>
#include <string>
#include <vector>

#include "exporter/atomic_file.h"
#include "raster/raster.h"
#include "sensor/rules.h"

struct GifFileType;

namespace exporter {

// An animated GIF written frame by frame, holding only the frame before as palette
// indices: one global colour map of the colours the frames' palette paints (a frame
// with any other colour is refused), each frame shown 250 ms, the
// animation looping for ever. The first frame is stored whole, every later one as
// the smallest rectangle holding the pixels that changed, drawn over the frame
// before ("do not dispose"), so that a decoder shows exactly the frames given.
// Like the other outputs it goes to a temporary file beside its target (an
// AtomicFile), flushed to the disk and renamed into place by commit(); a failure, or
// no commit, leaves the target as it was and no temporary file behind.
// Invariant: after a failure nothing more is written.
class GifFile {
public:
    GifFile(const std::string& path, int width, int height,
            sensor::Palette palette = sensor::Palette::Classic);
    ~GifFile();
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    // Each returns an empty string on success, else one line saying what failed
    // (the first failure again on every later call).
    std::string addFrame(const raster::Raster& raster);
    std::string commit();
    const std::string& error() const { return error_; }

    static constexpr int kDelayHundredths = 25;

private:
    void fail(const std::string& what);
    bool putIndices(int left, int top, int width, int height);
    static int write(GifFileType* gif, const unsigned char* bytes, int count);

    std::array<raster::Color, 11> colours_{};  // the map's colours, the rest of its 16 black
    std::string path_;
    int width_;
    int height_;
    AtomicFile file_;
    GifFileType* gif_ = nullptr;
    std::vector<unsigned char> previous_;  // the last frame's indices; empty before the first
    std::vector<unsigned char> current_;
    std::string error_;
};

}  // namespace exporter
