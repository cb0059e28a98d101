// Every frame of the committed table must keep its digest. A deliberate change to
// the picture updates tests/golden/frames.txt in the same commit, saying why. A
// mismatch leaves the actual picture (and, given the expected pictures, their
// difference) in the build tree and prints the line that accepts the new table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/frame_case.h"
#include "tools/golden_table.h"

namespace {

TEST(GoldenFrames, EveryCaseKeepsItsDigest) {
    const auto table = tools::readGoldenTable(OMBRIX_GOLDEN_FRAMES);
    ASSERT_TRUE(table) << "cannot read " << OMBRIX_GOLDEN_FRAMES;
    ASSERT_GT(table->cases.size(), 90u) << OMBRIX_GOLDEN_FRAMES;
    // Pictures of an earlier run would pass for this one's.
    std::error_code ignored;
    std::filesystem::remove_all(OMBRIX_GOLDEN_MISMATCHES, ignored);
    const char* expectedFolder = std::getenv(tools::kExpectedImagesVariable);
    tools::GoldenTable drawn{table->comments, {}};
    int mismatches = 0;
    for (const tools::GoldenCase& golden : table->cases) {
        const auto request = tools::parseFrameCase(golden.request);
        ASSERT_TRUE(request) << "unreadable case: " << golden.request;
        sensor::FrameMaker maker;
        const raster::Raster picture = tools::frameRaster(maker.make(*request));
        const std::string digest = tools::hex(tools::rasterDigest(picture));
        drawn.cases.push_back({golden.request, digest});
        if (digest != golden.digest) {
            ++mismatches;
            ADD_FAILURE() << tools::reportMismatch(golden, picture, OMBRIX_GOLDEN_MISMATCHES,
                                                   expectedFolder);
        }
    }
    if (const char* rewrite = std::getenv(tools::kWriteGoldenVariable)) {
        ASSERT_TRUE(tools::writeGoldenTable(rewrite, drawn)) << "cannot write " << rewrite;
        std::printf("wrote the table as this build draws it to %s\n", rewrite);
    } else if (mismatches > 0) {
        ADD_FAILURE() << mismatches << " golden cases differ.\n"
                      << tools::mismatchAdvice(
                             OMBRIX_GOLDEN_FRAMES,
                             tools::shellQuoted(OMBRIX_SENSOR_TESTS) +
                                 " --gtest_filter=GoldenFrames.EveryCaseKeepsItsDigest",
                             expectedFolder);
    }
}

}  // namespace
