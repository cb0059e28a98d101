#include "exporter/gif_file.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <vector>

#include "raster/color.h"
#include "sensor/palette.h"

namespace exporter {

namespace {

// Every colour a frame uses, by its name; the colour map holds the colours the
// frame's palette paints for them, padded with black to 16 entries, the next power
// of two, as GIF requires.
constexpr std::array<raster::Color, 11> kNamed = {
    raster::clBlack, raster::clDarkGray, raster::clGray,   raster::clWhite,
    raster::clAqua,  raster::clBlue,     raster::clRed,    raster::clGreen,
    raster::clLime,  raster::clYellow,   raster::clFuchsia};  // the loop's mirror
constexpr int kMapSize = 16;

ColorMapObject* paletteMap(const std::array<raster::Color, 11>& painted) {
    std::array<GifColorType, kMapSize> colours{};
    for (std::size_t i = 0; i < painted.size(); ++i) {
        colours[i] = {static_cast<GifByteType>(painted[i] & 0xFF),
                      static_cast<GifByteType>((painted[i] >> 8) & 0xFF),
                      static_cast<GifByteType>((painted[i] >> 16) & 0xFF)};
    }
    return GifMakeMapObject(kMapSize, colours.data());
}

// The map's index of a colour (the first, where a palette paints two names alike),
// or -1 when the frame has a colour it should not.
int paletteIndex(const std::array<raster::Color, 11>& painted, raster::Color colour) {
    for (std::size_t i = 0; i < painted.size(); ++i) {
        if (painted[i] == colour) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string hexColour(raster::Color colour) {
    // Even a full 32-bit value takes ten characters and the terminator, which fit.
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "0x%06X", static_cast<unsigned>(colour));
    return text.data();
}

// NETSCAPE2.0 application extension: loop count 0, for ever.
bool putLoopForever(GifFileType* gif) {
    static const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    // A sub-block id of 1, then the 16-bit loop count, low byte first.
    static const GifByteType loops[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof loops, loops) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// A graphics control block holds for the next image only, so it has to be written just before each
// one.
bool putDelay(GifFileType* gif, int hundredths) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // the next frame is drawn over this one
    control.DelayTime = hundredths;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType bytes[4];
    EGifGCBToExtension(&control, bytes);
    return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof bytes, bytes) == GIF_OK;
}

struct Rectangle {
    int left, top, width, height;
};

// The smallest rectangle holding every index that differs; a frame equal to the one
// before still needs an image, and gets the top-left pixel, unchanged.
Rectangle changedRectangle(const std::vector<GifPixelType>& before,
                           const std::vector<GifPixelType>& after, int width, int height) {
    // Bounds of an empty rectangle, which the first differing row replaces; `bottom` still at -1
    // after the scan means that no row differed.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const auto row = static_cast<std::ptrdiff_t>(y) * width;
        const auto differs = [&](int x) { return before[row + x] != after[row + x]; };
        int x = 0;
        while (x < width && !differs(x)) {
            ++x;
        }
        if (x == width) {
            continue;
        }
        // The forward scan has found a difference in this row, so the backward one stops at `x` at
        // the latest and needs no bounds test.
        int last = width - 1;
        while (!differs(last)) {
            --last;
        }
        left = std::min(left, x);
        right = std::max(right, last);
        top = std::min(top, y);
        bottom = y;
    }
    if (bottom < 0) {
        return {0, 0, 1, 1};
    }
    // Both ends belong to the rectangle: columns 3 to 5 are 3 wide.
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

GifFile::GifFile(const std::string& path, int width, int height, sensor::Palette palette)
    : path_(path), width_(width), height_(height), file_(path) {
    for (std::size_t i = 0; i < kNamed.size(); ++i) {
        colours_[i] = sensor::paletteColour(palette, kNamed[i]);
    }
    if (file_.failed()) {
        error_ = file_.error();
        return;
    }
    int code = 0;
    gif_ = EGifOpen(this, &GifFile::write, &code);
    if (gif_ == nullptr) {
        fail(GifErrorString(code));
        return;
    }
    EGifSetGifVersion(gif_, true);  // GIF89a, for the delays and the loop
    ColorMapObject* map = paletteMap(colours_);
    const bool ok =
        EGifPutScreenDesc(gif_, width_, height_, 8, 0, map) == GIF_OK && putLoopForever(gif_);
    GifFreeMapObject(map);  // the screen description keeps its own copy
    if (!ok) {
        fail(GifErrorString(gif_->Error));
    }
}

GifFile::~GifFile() {
    // Closing can still write through file_, which is alive here because members are destroyed
    // after this body.
    if (gif_ != nullptr) {
        EGifCloseFile(gif_, nullptr);
    }
    // An uncommitted AtomicFile removes its temporary file when destroyed.
}

std::string GifFile::addFrame(const raster::Raster& raster) {
    if (!error_.empty()) {
        return error_;
    }
    if (raster.width() != width_ || raster.height() != height_) {
        fail("a frame's size differs from the animation's");
        return error_;
    }
    current_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const int index = paletteIndex(colours_, raster.pixel(x, y));
            if (index < 0) {
                fail("colour " + hexColour(raster.pixel(x, y)) + " is not in the GIF palette");
                return error_;
            }
            current_[static_cast<std::size_t>(y) * width_ + x] = static_cast<GifPixelType>(index);
        }
    }
    const Rectangle changed = previous_.empty()
                                  ? Rectangle{0, 0, width_, height_}
                                  : changedRectangle(previous_, current_, width_, height_);
    if (!putDelay(gif_, kDelayHundredths) ||
        !putIndices(changed.left, changed.top, changed.width, changed.height)) {
        fail(GifErrorString(gif_->Error));
        return error_;
    }
    previous_.swap(current_);
    return {};
}

// Stores one rectangle of current_ as an image. The null map selects the global palette, and each
// line starts `left` entries into its full-width row.
bool GifFile::putIndices(int left, int top, int width, int height) {
    if (EGifPutImageDesc(gif_, left, top, width, height, false, nullptr) != GIF_OK) {
        return false;
    }
    for (int y = top; y < top + height; ++y) {
        GifPixelType* line = current_.data() + static_cast<std::size_t>(y) * width_ + left;
        if (EGifPutLine(gif_, line, width) != GIF_OK) {
            return false;
        }
    }
    return true;
}

std::string GifFile::commit() {
    if (!error_.empty()) {
        return error_;
    }
    int code = 0;
    const int closed = EGifCloseFile(gif_, &code);  // writes the trailer, frees gif_
    gif_ = nullptr;
    if (closed != GIF_OK) {
        fail(GifErrorString(code));
        return error_;
    }
    if (!file_.commit()) {
        error_ = file_.error();
    }
    return error_;
}

void GifFile::fail(const std::string& what) {
    if (error_.empty()) {
        // giflib says little about a failed write; the file knows why.
        error_ = file_.failed() ? file_.error() : "cannot write " + path_ + ": " + what;
    }
    file_.cancel();
}

int GifFile::write(GifFileType* gif, const unsigned char* bytes, int count) {
    auto* self = static_cast<GifFile*>(gif->UserData);
    // giflib takes anything short of `count` as a failure.
    return self->file_.write(bytes, static_cast<std::size_t>(count)) ? count : 0;
}

}  // namespace exporter
