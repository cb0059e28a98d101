// ombrix-frame run as a program with known wavefronts and animations.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "gif_frames.h"
#include "run_exporter.h"
#include "tools/frame_image.h"

namespace {

// The pictures of a GIF, through giflib's own decoder.
std::vector<raster::Raster> gifPictures(const QString& path) {
    std::vector<raster::Raster> pictures;
    for (GifFrame& frame : decodeGif(path.toStdString()).frames) {
        pictures.push_back(std::move(frame.picture));
    }
    return pictures;
}

// {left, top, width, height} of the pixels that differ between two pictures of one
// size; one pixel at the corner when none does, as a GIF frame must hold one.
std::vector<int> changedBox(const raster::Raster& before, const raster::Raster& after) {
    int left = after.width(), top = after.height(), right = -1, bottom = -1;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? std::vector<int>{0, 0, 1, 1}
                     : std::vector<int>{left, top, right - left + 1, bottom - top + 1};
}

std::vector<int> storedBox(const GifFrame& frame) {
    return {frame.left, frame.top, frame.width, frame.height};
}

// A picture the exporter wrote, in the raster's 0x00BBGGRR colours.
raster::Raster pictureFile(const QString& path) {
    const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
    raster::Raster picture(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            picture.setPixel(x, y, qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
        }
    }
    return picture;
}

long long differingPixels(const raster::Raster& a, const raster::Raster& b) {
    return tools::difference(a, b).pixels;
}

class ExporterAnimation : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// Each GIF frame is exactly the picture that --frame with its number gives alone:
// the turbulence slid from its start, the picks seeded with seed + K (mod 2^32).
TEST_F(ExporterAnimation, EveryFrameIsTheSeparateRunOfItsNumber) {
    struct Case {
        const char* name;
        QStringList args;
        int first, count;
    };
    const Case cases[] = {
        {"turbulence",
         {"--lenslets", "8", "--noise", "40", "--seed", "11", "--wavefront", "turbulence", "--wind",
          "9"},
         5,
         3},
        {"random, seed wrapping",
         {"--lenslets", "5", "--noise", "150", "--seed", "4294967295"},
         0,
         2},
        {"coma",
         {"--lenslets", "16", "--noise", "9", "--seed", "3", "--wavefront", "coma"},
         99999,
         2},
        // A closed loop's frame K is the loop run from frame 0, alone or animated: the
        // GIF of frames 0 .. 3 ends with the picture of --frame 3.
        {"closed loop",
         {"--lenslets", "8", "--noise", "40", "--seed", "11", "--wavefront", "turbulence", "--wind",
          "9", "--loop", "--gain", "0.8", "--delay", "2"},
         0,
         4},
        {"closed loop from a later frame",
         {"--lenslets", "12", "--noise", "20", "--seed", "5", "--wavefront", "coma", "--amplitude",
          "-40", "--loop", "--exaggeration", "4"},
         6,
         2},
    };
    for (const Case& c : cases) {
        const QString gif = path(QString::fromLatin1(c.name).remove(' ').remove(',') + ".gif");
        const RunResult run =
            runExporter(c.args + QStringList{"--frame", QString::number(c.first), "--frames",
                                             QString::number(c.count), "--output", gif});
        ASSERT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
        const DecodedGif decoded = decodeGif(gif.toStdString());
        ASSERT_EQ(decoded.frames.size(), static_cast<std::size_t>(c.count)) << c.name;
        std::vector<raster::Raster> frames;
        for (const GifFrame& frame : decoded.frames) {
            frames.push_back(frame.picture);
        }
        std::optional<raster::Raster> before;
        for (int i = 0; i < c.count; ++i) {
            const QString png = path("alone.png");
            ASSERT_EQ(runExporter(c.args + QStringList{"--frame", QString::number(c.first + i),
                                                       "--output", png})
                          .exitCode,
                      0);
            const raster::Raster alone = pictureFile(png);
            ASSERT_EQ(alone.width(), 480);
            ASSERT_EQ(alone.height(), 480);
            EXPECT_EQ(differingPixels(frames[static_cast<std::size_t>(i)], alone), 0)
                << c.name << ": frame " << c.first + i;
            // The first frame whole, each later one as what changed since the one before.
            EXPECT_EQ(storedBox(decoded.frames[static_cast<std::size_t>(i)]),
                      (before ? changedBox(*before, alone) : std::vector<int>{0, 0, 480, 480}))
                << c.name << ": frame " << c.first + i;
            before = alone;
        }
        if (c.count > 1) {
            EXPECT_GT(differingPixels(frames[0], frames[1]), 0)
                << c.name << ": the frames should differ";
        }
    }
    // Seed 4294967295 + 1 wraps to 0.
    ASSERT_EQ(runExporter({"--lenslets", "5", "--noise", "150", "--seed", "0", "--output",
                           path("zero.png")})
                  .exitCode,
              0);
    const std::vector<raster::Raster> wrapped = gifPictures(path("randomseedwrapping.gif"));
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(differingPixels(wrapped[1], pictureFile(path("zero.png"))), 0);
}

// Without noise a flat wavefront gives the same picture every frame: each frame
// after the first stores one unchanged pixel.
TEST_F(ExporterAnimation, AStillAnimationStoresOnePixelPerLaterFrame) {
    const QStringList args = {"--lenslets", "64", "--noise",     "0",
                              "--seed",     "8",  "--wavefront", "flat"};
    ASSERT_EQ(
        runExporter(args + QStringList{"--frames", "3", "--output", path("still.gif")}).exitCode,
        0);
    ASSERT_EQ(runExporter(args + QStringList{"--output", path("still.png")}).exitCode, 0);
    const raster::Raster alone = pictureFile(path("still.png"));
    const DecodedGif decoded = decodeGif(path("still.gif").toStdString());
    ASSERT_EQ(decoded.frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(differingPixels(decoded.frames[i].picture, alone), 0) << "frame " << i;
        EXPECT_EQ(storedBox(decoded.frames[i]),
                  (i == 0 ? std::vector<int>{0, 0, 480, 480} : std::vector<int>{0, 0, 1, 1}))
            << "frame " << i;
    }
}

// Known wavefronts end the success line with the rebuilt chain's RMS error in
// radians; the random mode has none. Tilt, A = 10, N = 3, no noise: d = 16 on every
// lenslet, the chain's vertices 160 x 16 k / 380 = 6.737 k against the truth's
// 6.667 k, a ramp of 0.2105 px over the 481 sensed rows: RMS 0.2105 / sqrt(12) =
// 0.0608 px, 0.12 rad (one radian is 0.5 px).
TEST_F(ExporterAnimation, SuccessLineEndsWithTheRmsErrorOfKnownWavefronts) {
    struct Case {
        QStringList args;
        QString error;  // the figure printed, or empty for none
    };
    const Case cases[] = {
        {{"--wavefront", "tilt", "--noise", "0", "--lenslets", "3"}, "0.12"},
        {{"--wavefront", "defocus", "--amplitude", "-25"}, "any"},
        {{"--wavefront", "turbulence", "--d-over-r0", "20", "--frame", "40"}, "any"},
        {{"--wavefront", "random"}, ""},
        {{}, ""},
    };
    const QRegularExpression rms(QStringLiteral(", RMS error (\\d+\\.\\d\\d) rad\\n$"));
    for (const Case& c : cases) {
        const QStringList args = c.args + QStringList{"--seed", "77", "--output", path("f.png")};
        const RunResult run = runExporter(args);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QRegularExpressionMatch match = rms.match(run.out);
        ASSERT_EQ(match.hasMatch(), !c.error.isEmpty()) << run.out.toStdString();
        if (c.error.isEmpty()) {
            EXPECT_FALSE(run.out.contains("RMS")) << run.out.toStdString();
        } else if (c.error != "any") {
            EXPECT_EQ(match.captured(1), c.error) << run.out.toStdString();
        }
    }
}

TEST_F(ExporterAnimation, OptionsThatDoNotApplyExitTwoAndWriteNothing) {
    QFile existing(path("keep.gif"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("previous");
    existing.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.gif"));
    struct Case {
        QStringList args;
        int exitCode;
        const char* named;
    };
    const Case cases[] = {
        {{"--amplitude", "5", "--output", path("keep.gif"), "--frames", "2"}, 2, "--amplitude"},
        {{"--wavefront", "defocus", "--wind", "5", "--output", path("a.png")}, 2, "--wind"},
        {{"--wavefront", "tilt", "--d-over-r0", "5", "--output", path("a.png")}, 2, "--d-over-r0"},
        {{"--frames", "2", "--output", path("a.png")}, 2, "--frames"},
        {{"--frames", "1001", "--output", path("keep.gif")}, 2, "--frames"},
        {{"--output", path("keep.gif")}, 2, "--frames"},
        {{"--wavefront", "vortex", "--output", path("a.png")}, 2, "--wavefront"},
        {{"--frames", "2", "--output", path("sub.gif")}, 1, "sub.gif"},
        {{"--frames", "2", "--output", path("no/such/dir.gif")}, 1, "dir.gif"},
    };
    for (const Case& c : cases) {
        const RunResult run = runExporter(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.named)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    QFile reread(path("keep.gif"));
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), "previous");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"keep.gif", "sub.gif"}));
}

}  // namespace
