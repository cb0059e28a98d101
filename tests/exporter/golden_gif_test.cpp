// An animation's GIF, decoded, must hold the committed digests of its frames: the
// same table of frame digests the core's golden test checks (tests/golden/frames.txt).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "exporter/frame_run.h"
#include "gif_frames.h"
#include "tools/frame_case.h"
#include "tools/golden_table.h"

namespace exporter {
namespace {

// In each palette: its colour map holds the colours the palette paints.
struct GifCase {
    sensor::Palette palette;
    // Frames 0 to frames - 1 are exported, and the table must hold a row for each of them in this
    // palette.
    int frames;
};

class GoldenGif : public ::testing::TestWithParam<GifCase> {};

// Runs the exporter in this process through runFrames, decodes the file it wrote, and looks up
// each frame's digest under a request line rebuilt from the same settings.
TEST_P(GoldenGif, TurbulenceAnimationHoldsTheCommittedFrames) {
    const GifCase& c = GetParam();
    QTemporaryDir dir;
    Options options;
    options.request.palette = c.palette;
    options.request.settings.lenslets = 16;
    options.request.settings.noise = 30;
    options.request.seed = 2024u;
    options.seedGiven = true;
    options.request.wavefront.mode = sensor::WavefrontMode::Turbulence;
    options.frames = c.frames;
    options.format = ImageFormat::Gif;
    options.output = dir.filePath(QStringLiteral("turbulence.gif")).toStdString();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runFrames(options, out, err), 0) << err.str();

    const auto table = tools::readGoldenTable(OMBRIX_GOLDEN_FRAMES);
    ASSERT_TRUE(table) << "cannot read " << OMBRIX_GOLDEN_FRAMES;
    const DecodedGif gif = decodeGif(options.output);
    ASSERT_TRUE(gif.read);
    // Must stop the test on a difference, because the loop below indexes gif.frames up to c.frames
    // - 1.
    ASSERT_EQ(gif.frames.size(), static_cast<std::size_t>(c.frames));
    // Clears the mismatch folder before comparing, so that it does not mix in images from an
    // earlier run. The error_code overload reports a failure without throwing, and the result is
    // dropped.
    std::error_code ignored;
    std::filesystem::remove_all(OMBRIX_GOLDEN_MISMATCHES, ignored);
    // Null when the variable is not set; it is handed on as it is.
    const char* expectedFolder = std::getenv(tools::kExpectedImagesVariable);
    int mismatches = 0;
    // Classic adds nothing to the key, so its frame 3 is looked up as "lenslets=16 noise=30
    // seed=2024 wavefront=turbulence frame=3". Other palettes put their name before "frame=", with
    // a trailing space as separator.
    const std::string palette =
        c.palette == sensor::Palette::Classic
            ? ""
            : "palette=" + std::string(sensor::paletteName(c.palette)) + " ";
    for (int k = 0; k < c.frames; ++k) {
        // Repeats the settings given to options above as text: change one and the other must
        // follow, or the lookup names a different frame.
        const std::string request = "lenslets=16 noise=30 seed=2024 wavefront=turbulence " +
                                    palette + "frame=" + std::to_string(k);
        const auto digest = table->digestOf(request);
        ASSERT_TRUE(digest) << request << " is not in the table";
        // The whole screen after this frame is drawn, not just its stored rectangle, so the digest
        // covers pixels kept from earlier frames too.
        const raster::Raster& picture = gif.frames[static_cast<std::size_t>(k)].picture;
        if (tools::hex(tools::rasterDigest(picture)) != *digest) {
            // Counts and carries on, so one run reports every frame that differs.
            ++mismatches;
            ADD_FAILURE() << tools::reportMismatch({request, *digest}, picture,
                                                   OMBRIX_GOLDEN_MISMATCHES, expectedFolder);
        }
    }
    if (mismatches > 0) {
        ADD_FAILURE() << "If the core's GoldenFrames test passes, the GIF is what went wrong.\n"
                      << tools::mismatchAdvice(
                             OMBRIX_GOLDEN_FRAMES,
                             tools::shellQuoted(OMBRIX_SENSOR_TESTS) +
                                 " --gtest_filter=GoldenFrames.EveryCaseKeepsItsDigest",
                             expectedFolder);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, GoldenGif,
                         ::testing::Values(GifCase{sensor::Palette::Classic, 4},
                                           GifCase{sensor::Palette::Projector, 2},
                                           GifCase{sensor::Palette::ColourBlind, 2}),
                         [](const auto& info) {
                             // googletest takes only letters, digits and underscores in a
                             // parameter's name, so this one is spelled out here.
                             return std::string(info.param.palette == sensor::Palette::ColourBlind
                                                    ? "colour_blind"
                                                    : sensor::paletteName(info.param.palette));
                         });

}  // namespace
}  // namespace exporter
