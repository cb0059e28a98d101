/*
 * Stores rasters as binary PPM files, loads them back, and compares two rasters pixel by pixel.
 * Writer and reader share one layout, three bytes a pixel in the order red, green, blue, while a
 * raster colour keeps red in its lowest byte, so both reorder by shifting. The comparison works in
 * memory and yields a raster that the same writer can store.
 */
#include "tools/frame_image.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace tools {

bool writePpm(const std::string& path, const raster::Raster& raster) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << raster.width() << ' ' << raster.height() << "\n255\n";
    std::vector<char> row(static_cast<std::size_t>(raster.width()) * 3);
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            const raster::Color c = raster.pixel(x, y);  // 0x00BBGGRR
            // The low byte goes first, so 0x00332211 becomes the bytes 11 22 33; the top byte is
            // dropped.
            row[3 * x] = static_cast<char>(c & 0xFF);
            row[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    // Closing flushes the buffer, so a write that fails only then still shows in the state tested
    // below, as does a file that never opened.
    out.close();
    return static_cast<bool>(out);
}

std::optional<raster::Raster> readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maxval = 0;
    if (!(in >> magic >> width >> height >> maxval) || magic != "P6" || maxval != 255 ||
        width <= 0 || height <= 0 || width > 65536 || height > 65536) {
        return std::nullopt;
    }
    in.get();  // the one whitespace byte before the samples
    raster::Raster raster(width, height);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        // A file cut short yields nothing rather than a partly filled picture.
        if (!in.read(reinterpret_cast<char*>(row.data()),
                     static_cast<std::streamsize>(row.size()))) {
            return std::nullopt;
        }
        for (int x = 0; x < width; ++x) {
            raster.setPixel(x, y, row[3 * x] | (row[3 * x + 1] << 8) | (row[3 * x + 2] << 16));
        }
    }
    return raster;
}

Difference difference(const raster::Raster& expected, const raster::Raster& actual) {
    const int width = std::max(expected.width(), actual.width());
    const int height = std::max(expected.height(), actual.height());
    Difference result{raster::Raster(width, height), 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The bounds are tested first, so pixel is asked only about points inside both
            // rasters.
            if (!expected.contains(x, y) || !actual.contains(x, y) ||
                expected.pixel(x, y) != actual.pixel(x, y)) {
                result.image.setPixel(x, y, kDifferenceColour);
                ++result.pixels;
                continue;
            }
            // A quarter of the colour, three quarters white: the frame stays
            // recognisable and the magenta stands out.
            raster::Color faded = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const raster::Color channel = (expected.pixel(x, y) >> shift) & 0xFF;
                // A channel of 0 becomes 765 / 4 = 191 and 255 stays 255, so no faded pixel can
                // equal magenta, whose green is 0.
                faded |= ((channel + 3 * 255) / 4) << shift;
            }
            result.image.setPixel(x, y, faded);
        }
    }
    return result;
}

}  // namespace tools
