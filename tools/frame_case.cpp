/*
 * Turns a line of settings words into a frame request, draws a frame's numbers into a raster and
 * reduces its pixels to a digest written as text.
 */
#include "tools/frame_case.h"

#include <cstdio>
#include <sstream>

#include "raster/raster_canvas.h"
#include "sensor/frame.h"
#include "sensor/setting_words.h"
#include "tools/fnv1a.h"

namespace tools {

std::optional<sensor::FrameRequest> parseFrameCase(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        const std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            return std::nullopt;
        }
        // Only the first '=' splits, so "a=b=c" gives the name "a" and the value "b=c".
        words.emplace_back(word.substr(0, equals), word.substr(equals + 1));
    }
    const sensor::ReadWords read = sensor::readWords(words);
    // One ignored word rejects the whole line, so no frame is drawn from half-understood settings.
    if (!read.ignored.empty() || !read.hasSetting) {
        return std::nullopt;
    }
    return read.request;
}

raster::Raster frameRaster(const sensor::FrameNumbers& frame) {
    raster::Raster raster(sensor::kFieldSize, sensor::kFieldSize);
    raster::RasterCanvas canvas(raster);
    sensor::drawFrame(canvas, frame);
    return raster;
}

std::uint64_t rasterDigest(const raster::Raster& raster) {
    Fnv1a hash;
    // Width and height stay out of the hash; frameRaster's pictures are all kFieldSize squares.
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            hash.add(raster.pixel(x, y));
        }
    }
    return hash.value();
}

std::uint64_t frameDigest(const sensor::FrameNumbers& frame) {
    return rasterDigest(frameRaster(frame));
}

std::string hex(std::uint64_t digest) {
    // Sixteen digits and the terminating null.
    char text[17];
    // Zero-padded to a fixed width: 255 becomes "00000000000000ff".
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

}  // namespace tools
