// GifFile on its own: what a decoder reads back, and what a failure leaves behind.
#include "exporter/gif_file.h"

#include <gtest/gtest.h>

#include <gif_lib.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "gif_frames.h"
#include "raster/color.h"
#include "tools/frame_image.h"

namespace exporter {
namespace {

constexpr raster::Color kFrameColours[] = {raster::clBlack,  raster::clDarkGray, raster::clGray,
                                           raster::clWhite,  raster::clAqua,     raster::clBlue,
                                           raster::clRed,    raster::clGreen,    raster::clLime,
                                           raster::clYellow, raster::clFuchsia};

// A small raster with every frame colour in stripes, shifted by `shift`.
raster::Raster stripes(int shift) {
    // The size must match the 20 x 7 given to each GifFile below. Being wider than the eleven
    // colours, each row holds all of them.
    raster::Raster raster(20, 7);
    for (int y = 0; y < raster.height(); ++y) {
        for (int x = 0; x < raster.width(); ++x) {
            // Shifts that differ by anything but a multiple of eleven give every pixel another
            // colour: pixel (0, 0) is black for shift 0 and white for shift 3.
            raster.setPixel(x, y, kFrameColours[(x + y + shift) % std::size(kFrameColours)]);
        }
    }
    return raster;
}

TEST(GifFile, FramesDecodeToTheExactColoursWithDelayAndLoop) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.gif");
    const int shifts[] = {0, 3, 7};
    {
        // The inner scope destroys the writer before the file is decoded, so the test reads what
        // is left once the writer is gone.
        GifFile gif(path.toStdString(), 20, 7);
        for (int shift : shifts) {
            // An empty string means success; otherwise the returned text is the error, which the
            // assertion then prints.
            ASSERT_EQ(gif.addFrame(stripes(shift)), "");
        }
        ASSERT_EQ(gif.commit(), "");
    }
    const DecodedGif decoded = decodeGif(path.toStdString());
    ASSERT_TRUE(decoded.read);
    ASSERT_EQ(decoded.frames.size(), 3u);
    // GIF palettes hold a power of two entries, so eleven colours need sixteen.
    EXPECT_EQ(decoded.globalColourCount, 16);
    for (std::size_t frame = 0; frame < 3; ++frame) {
        const GifFrame& got = decoded.frames[frame];
        EXPECT_EQ(got.delayHundredths, 25) << "250 ms, frame " << frame;
        EXPECT_EQ(got.transparentIndex, -1) << "frame " << frame;
        EXPECT_EQ(tools::difference(stripes(shifts[frame]), got.picture).pixels, 0)
            << "frame " << frame;
    }
    EXPECT_TRUE(decoded.loopsForever) << "no NETSCAPE2.0 loop-for-ever block";
}

// After the first frame each is stored as the smallest rectangle around what
// changed, drawn over the frame before; a still frame keeps one pixel.
TEST(GifFile, LaterFramesStoreTheRectangleThatChanged) {
    struct Step {
        std::vector<std::pair<int, int>> changed;  // pixels given another colour
        int shift;                                 // -1: the frame before, else stripes(shift)
        int left, top, width, height;              // the rectangle it must store
    };
    // Each rectangle runs from the smallest to the largest changed coordinate, both included.
    // Changing (5, 3) and (9, 4) gives left 5, top 3, width 9 - 5 + 1 = 5 and height 4 - 3 + 1 =
    // 2. The steps build on one another, so their order matters.
    const Step steps[] = {
        {{}, 0, 0, 0, 20, 7},
        {{{5, 3}, {9, 4}}, -1, 5, 3, 5, 2},
        {{}, -1, 0, 0, 1, 1},
        {{{0, 0}, {19, 6}}, -1, 0, 0, 20, 7},
        {{}, 3, 0, 0, 20, 7},
        {{{19, 0}}, -1, 19, 0, 1, 1},
        {{{2, 6}, {17, 6}}, -1, 2, 6, 16, 1},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("steps.gif");
    std::vector<raster::Raster> given;
    {
        GifFile gif(path.toStdString(), 20, 7);
        for (const Step& step : steps) {
            // The first step has shift 0, so back() is never called while the list is still empty.
            raster::Raster frame = step.shift < 0 ? given.back() : stripes(step.shift);
            for (const auto& [x, y] : step.changed) {
                // Picks red unless the pixel is red already, then blue, so a listed pixel is sure
                // to change.
                frame.setPixel(x, y,
                               frame.pixel(x, y) == raster::clRed ? raster::clBlue : raster::clRed);
            }
            ASSERT_EQ(gif.addFrame(frame), "");
            given.push_back(frame);
        }
        ASSERT_EQ(gif.commit(), "");
    }
    const DecodedGif decoded = decodeGif(path.toStdString());
    ASSERT_TRUE(decoded.read);
    ASSERT_EQ(decoded.frames.size(), std::size(steps));
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        const GifFrame& got = decoded.frames[i];
        const Step& step = steps[i];
        // Compares the composed screen and not just the stored rectangle, so a changed pixel left
        // outside the rectangle would show here.
        EXPECT_EQ(tools::difference(given[i], got.picture).pixels, 0) << "frame " << i;
        // Each frame must stay on the screen, because the next one stores only its differences
        // from it.
        EXPECT_EQ(got.disposal, DISPOSE_DO_NOT) << "frame " << i;
        EXPECT_EQ(std::vector<int>({got.left, got.top, got.width, got.height}),
                  std::vector<int>({step.left, step.top, step.width, step.height}))
            << "frame " << i;
    }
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
        // This colour is not among the frame colours, and the error must name it in hexadecimal.
        odd.setPixel(4, 5, 0x123456);
        const std::string error = gif.addFrame(odd);
        EXPECT_NE(error.find("0x123456"), std::string::npos) << error;
        // The first error sticks: a valid frame afterwards gets the same text back, and so does
        // commit.
        EXPECT_EQ(gif.addFrame(stripes(0)), error) << "nothing more after a failure";
        EXPECT_EQ(gif.commit(), error);
    }
    {
        // A writer whose frames were all accepted still must not replace the target when it is
        // destroyed without a commit.
        GifFile gif(path.toStdString(), 20, 7);
        EXPECT_EQ(gif.addFrame(stripes(1)), "");
    }  // never committed
    QFile reread(path);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), "previous");
    // Checked after both writers are gone, so a temporary file that outlived its writer would be
    // listed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.gif"});
}

// The directory is never created, so opening fails in the constructor. The failure is held in
// error() and repeated by each later call, so a caller may check at the end only.
TEST(GifFile, UnwritablePlaceIsReported) {
    QTemporaryDir dir;
    GifFile gif(dir.filePath("missing/a.gif").toStdString(), 20, 7);
    EXPECT_NE(gif.error().find("cannot write"), std::string::npos) << gif.error();
    EXPECT_EQ(gif.addFrame(stripes(0)), gif.error());
    EXPECT_EQ(gif.commit(), gif.error());
}

}  // namespace
}  // namespace exporter
