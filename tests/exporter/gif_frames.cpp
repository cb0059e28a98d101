/*
 * Turns a GIF back into the pictures a viewer would show, so tests can compare them with what was
 * written. giflib decodes the file into stored rectangles of palette indices, and one screen
 * raster carries the state from frame to frame. For each image the screen is saved, drawn over,
 * copied out as that frame's picture and only then disposed of. That order matters, since disposal
 * may erase what has just been shown.
 */
#include "gif_frames.h"

#include <gif_lib.h>

#include <string_view>

namespace {

constexpr raster::Color kNoSuchColour = 0xFF00FF;  // shows as a difference

// Packs red into the low byte: red 1, green 2, blue 3 becomes 0x030201. A missing palette or an
// index past its end gives the marker colour instead of reading out of range.
raster::Color colourAt(const ColorMapObject* map, int index) {
    if (map == nullptr || index >= map->ColorCount) {
        return kNoSuchColour;
    }
    const GifColorType c = map->Colors[index];
    return c.Red | (c.Green << 8) | (c.Blue << 16);
}

// Draws the image's rectangle over `screen`, leaving its transparent pixels and
// whatever falls outside the screen alone.
void drawOver(raster::Raster& screen, const GifFileType& gif, const SavedImage& image,
              int transparent) {
    const GifImageDesc& desc = image.ImageDesc;
    // An image's own palette takes precedence over the file's global one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif.SColorMap;
    for (int y = 0; y < desc.Height; ++y) {
        for (int x = 0; x < desc.Width; ++x) {
            const int index = image.RasterBits[y * desc.Width + x];
            // Indices are unsigned bytes, so a transparent value of -1 matches none and every
            // pixel is drawn.
            if (index != transparent) {
                screen.setPixel(desc.Left + x, desc.Top + y, colourAt(map, index));
            }
        }
    }
}

// What the frame's disposal leaves for the next one to be drawn over.
void dispose(raster::Raster& screen, const raster::Raster& before, const GifFileType& gif,
             const GifFrame& frame) {
    if (frame.disposal == DISPOSE_BACKGROUND) {
        screen.fillRect(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height,
                        colourAt(gif.SColorMap, gif.SBackGroundColor));
    } else if (frame.disposal == DISPOSE_PREVIOUS) {
        screen = before;
    }
}

// The application extension is two blocks: its name, then sub-block 1 with the
// loop count, little-endian.
bool loopsForever(const SavedImage& first) {
    // Stopping one short of the end keeps the block after the name within the array.
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = first.ExtensionBlocks[i];
        const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
        // The name's bytes carry a length and need not end in a null, so the view is built from
        // the count.
        if (name.Function == APPLICATION_EXT_FUNC_CODE &&
            std::string_view(reinterpret_cast<const char*>(name.Bytes),
                             static_cast<std::size_t>(name.ByteCount)) == "NETSCAPE2.0") {
            return data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 &&
                   data.Bytes[2] == 0;
        }
    }
    return false;
}

}  // namespace

DecodedGif decodeGif(const std::string& path) {
    DecodedGif decoded;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) {
        return decoded;
    }
    if (DGifSlurp(gif) == GIF_OK) {
        decoded.read = true;
        decoded.globalColourCount = gif->SColorMap ? gif->SColorMap->ColorCount : 0;
        decoded.loopsForever = gif->ImageCount > 0 && loopsForever(gif->SavedImages[0]);
        // The canvas starts in the background colour, which shows wherever the first image does
        // not reach.
        raster::Raster screen(gif->SWidth, gif->SHeight,
                              colourAt(gif->SColorMap, gif->SBackGroundColor));
        for (int i = 0; i < gif->ImageCount; ++i) {
            const raster::Raster before = screen;  // what "restore to previous" goes back to
            const GifImageDesc& desc = gif->SavedImages[i].ImageDesc;
            // The three -1 values stand unless a graphics control block is found below; the
            // picture is a placeholder until the image is drawn.
            GifFrame frame{screen, -1, -1, -1, desc.Left, desc.Top, desc.Width, desc.Height};
            GraphicsControlBlock control{};
            if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
                frame.delayHundredths = control.DelayTime;
                frame.transparentIndex = control.TransparentColor;
                frame.disposal = control.DisposalMode;
            }
            drawOver(screen, *gif, gif->SavedImages[i], frame.transparentIndex);
            frame.picture = screen;
            dispose(screen, before, *gif, frame);
            decoded.frames.push_back(std::move(frame));
        }
    }
    // Closing frees giflib's images and palettes. The result holds its own copies by then, and a
    // file that failed to decode is closed here too, with read still false.
    DGifCloseFile(gif, &error);
    return decoded;
}
