#include "gif_frames.h"

#include <gif_lib.h>

#include <string_view>

namespace {

raster::Raster pictureOf(const GifFileType& gif, const SavedImage& image) {
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif.SColorMap;
    raster::Raster picture(image.ImageDesc.Width, image.ImageDesc.Height);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int index = image.RasterBits[y * picture.width() + x];
            if (map == nullptr || index >= map->ColorCount) {
                picture.setPixel(x, y, 0xFF00FF);  // no such colour: shows as a difference
                continue;
            }
            const GifColorType c = map->Colors[index];
            picture.setPixel(x, y, c.Red | (c.Green << 8) | (c.Blue << 16));
        }
    }
    return picture;
}

// The application extension is two blocks: its name, then sub-block 1 with the
// loop count, little-endian.
bool loopsForever(const SavedImage& first) {
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = first.ExtensionBlocks[i];
        const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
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
        for (int i = 0; i < gif->ImageCount; ++i) {
            GifFrame frame{pictureOf(*gif, gif->SavedImages[i])};
            GraphicsControlBlock control{};
            if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
                frame.delayHundredths = control.DelayTime;
                frame.transparentIndex = control.TransparentColor;
            }
            decoded.frames.push_back(std::move(frame));
        }
    }
    DGifCloseFile(gif, &error);
    return decoded;
}
