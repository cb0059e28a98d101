// Every frame of the committed table must keep its digest. A deliberate change to
// the picture updates tests/golden/frames.txt in the same commit, saying why;
// OMBRIX_WRITE_GOLDEN=FILE writes the table as this build draws it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tools/frame_case.h"

namespace {

struct GoldenLine {
    std::string request;  // the case, without its digest
    std::string digest;
};

std::vector<GoldenLine> readTable() {
    std::ifstream in(OMBRIX_GOLDEN_FRAMES);
    std::vector<GoldenLine> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::size_t space = line.rfind(' ');
        lines.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return lines;
}

TEST(GoldenFrames, EveryCaseKeepsItsDigest) {
    const std::vector<GoldenLine> table = readTable();
    ASSERT_GT(table.size(), 90u) << "cannot read " << OMBRIX_GOLDEN_FRAMES;
    const char* rewrite = std::getenv("OMBRIX_WRITE_GOLDEN");
    std::ofstream out;
    if (rewrite) {
        out.open(rewrite);
    }
    for (const GoldenLine& golden : table) {
        const auto request = tools::parseFrameCase(golden.request);
        ASSERT_TRUE(request) << golden.request;
        sensor::FrameMaker maker;
        const std::string digest = tools::hex(tools::frameDigest(maker.make(*request)));
        EXPECT_EQ(digest, golden.digest) << golden.request;
        if (rewrite) {
            out << golden.request << ' ' << digest << '\n';
        }
    }
}

}  // namespace
