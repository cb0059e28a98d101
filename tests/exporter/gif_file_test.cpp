// GifFile on its own: what a decoder reads back, and what a failure leaves behind.
#include "exporter/gif_file.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "raster/color.h"

namespace exporter {
namespace {

constexpr raster::Color kFrameColours[] = {raster::clBlack,  raster::clDarkGray, raster::clGray,
                                           raster::clWhite,  raster::clAqua,     raster::clBlue,
                                           raster::clRed,    raster::clGreen,    raster::clLime,
                                           raster::clYellow, raster::clFuchsia};

// A small raster with every frame colour in stripes, shifted by `shift`.
raster::Raster stripes(int shift) {
    raster::Raster raster(20, 7);
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            raster.setPixel(x, y, kFrameColours[(x + y + shift) % std::size(kFrameColours)]);
        }
    }
    return raster;
}

struct Decoded {
    GifFileType* gif = nullptr;
    explicit Decoded(const QString& path) {
        int error = 0;
        gif = DGifOpenFileName(path.toLocal8Bit().constData(), &error);
        if (gif != nullptr && DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~Decoded() {
        if (gif != nullptr) {
            DGifCloseFile(gif, nullptr);
        }
    }
    raster::Color colour(int frame, int x, int y) const {
        const SavedImage& image = gif->SavedImages[frame];
        const GifColorType c =
            gif->SColorMap->Colors[image.RasterBits[y * image.ImageDesc.Width + x]];
        return static_cast<raster::Color>(c.Red | (c.Green << 8) | (c.Blue << 16));
    }
};

TEST(GifFile, FramesDecodeToTheExactColoursWithDelayAndLoop) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.gif");
    {
        GifFile gif(path.toStdString(), 20, 7);
        for (int shift : {0, 3, 7}) {
            ASSERT_EQ(gif.addFrame(stripes(shift)), "");
        }
        ASSERT_EQ(gif.commit(), "");
    }
    const Decoded decoded(path);
    ASSERT_NE(decoded.gif, nullptr);
    ASSERT_EQ(decoded.gif->ImageCount, 3);
    EXPECT_EQ(decoded.gif->SColorMap->ColorCount, 16);
    for (int frame = 0; frame < 3; ++frame) {
        const raster::Raster expected = stripes(frame == 0 ? 0 : frame == 1 ? 3 : 7);
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(decoded.gif, frame, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, 25) << "250 ms, frame " << frame;
        EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
        int wrong = 0;
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 20; ++x) {
                wrong += decoded.colour(frame, x, y) != expected.pixel(x, y);
            }
        }
        EXPECT_EQ(wrong, 0) << "frame " << frame;
    }
    // Before the first image: NETSCAPE2.0, then sub-block 1 with loop count 0 (for ever).
    const SavedImage& first = decoded.gif->SavedImages[0];
    bool loops = false;
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& name = first.ExtensionBlocks[i];
        const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
        if (name.Function == APPLICATION_EXT_FUNC_CODE &&
            QByteArray(reinterpret_cast<const char*>(name.Bytes), name.ByteCount) ==
                "NETSCAPE2.0") {
            loops = data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 &&
                    data.Bytes[2] == 0;
        }
    }
    EXPECT_TRUE(loops) << "no NETSCAPE2.0 loop-for-ever block";
}

TEST(GifFile, AForeignColourOrNoCommitLeavesTheTargetAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.gif");
    QFile keep(path);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("previous");
    keep.close();
    {
        GifFile gif(path.toStdString(), 20, 7);
        raster::Raster odd = stripes(0);
        odd.setPixel(4, 5, 0x123456);
        const std::string error = gif.addFrame(odd);
        EXPECT_NE(error.find("0x123456"), std::string::npos) << error;
        EXPECT_EQ(gif.addFrame(stripes(0)), error) << "nothing more after a failure";
        EXPECT_EQ(gif.commit(), error);
    }
    {
        GifFile gif(path.toStdString(), 20, 7);
        EXPECT_EQ(gif.addFrame(stripes(1)), "");
    }  // never committed
    QFile reread(path);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), "previous");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.gif"});
}

TEST(GifFile, UnwritablePlaceIsReported) {
    QTemporaryDir dir;
    GifFile gif(dir.filePath("missing/a.gif").toStdString(), 20, 7);
    EXPECT_NE(gif.error().find("cannot write"), std::string::npos) << gif.error();
    EXPECT_EQ(gif.addFrame(stripes(0)), gif.error());
    EXPECT_EQ(gif.commit(), gif.error());
}

}  // namespace
}  // namespace exporter
