// An animation's GIF, decoded, must hold the committed digests of its frames: the
// same table of frame digests the core's golden test checks (tests/golden/frames.txt).
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "exporter/frame_run.h"
#include "tools/fnv1a.h"
#include "tools/frame_case.h"

namespace exporter {
namespace {

std::map<std::string, std::string> goldenDigests() {
    std::ifstream in(OMBRIX_GOLDEN_FRAMES);
    std::map<std::string, std::string> digests;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            const std::size_t space = line.rfind(' ');
            digests[line.substr(0, space)] = line.substr(space + 1);
        }
    }
    return digests;
}

// The digest of every decoded frame, over its pixels as 0x00BBGGRR colours.
std::vector<std::string> frameDigests(const std::string& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    std::vector<std::string> digests;
    if (gif == nullptr) {
        return digests;
    }
    if (DGifSlurp(gif) == GIF_OK) {
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            tools::Fnv1a hash;
            for (int p = 0; p < image.ImageDesc.Width * image.ImageDesc.Height; ++p) {
                const GifColorType c = gif->SColorMap->Colors[image.RasterBits[p]];
                hash.add(static_cast<std::uint32_t>(c.Red | (c.Green << 8) | (c.Blue << 16)));
            }
            digests.push_back(tools::hex(hash.value()));
        }
    }
    DGifCloseFile(gif, &error);
    return digests;
}

TEST(GoldenGif, TurbulenceAnimationHoldsTheCommittedFrames) {
    QTemporaryDir dir;
    Options options;
    options.lenslets = 16;
    options.noise = 30;
    options.seed = 2024u;
    options.wavefront.mode = sensor::WavefrontMode::Turbulence;
    options.frames = 4;
    options.format = ImageFormat::Gif;
    options.output = dir.filePath(QStringLiteral("turbulence.gif")).toStdString();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runFrames(options, out, err), 0) << err.str();

    const auto golden = goldenDigests();
    const std::vector<std::string> digests = frameDigests(options.output);
    ASSERT_EQ(digests.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        const std::string request = "turbulence 16 30 seed=2024 frame=" + std::to_string(k);
        ASSERT_EQ(golden.count(request), 1u) << request << " is not in the table";
        EXPECT_EQ(digests[static_cast<std::size_t>(k)], golden.at(request)) << request;
    }
}

}  // namespace
}  // namespace exporter
