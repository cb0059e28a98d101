// The tools behind the golden tests: the table read and written back, the pictures
// a mismatch leaves and the names they get.
#include "tools/golden_table.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/frame_image.h"

namespace {

namespace fs = std::filesystem;

// Gives each test an empty folder of its own. The process id in the name keeps test programs
// running at the same time apart, and removal after each test stops files from leaking into the
// next one, which uses the same name.
class GoldenTools : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(folder); }
    // Runs even when an ASSERT has ended the test body early.
    void TearDown() override { fs::remove_all(folder); }
    std::string path(const std::string& name) const { return (folder / name).string(); }
    const fs::path folder =
        fs::temp_directory_path() / ("ombrix-golden-tools-" + std::to_string(getpid()));
};

// The last word of a line is its digest and everything before it the request, so a request may
// hold any number of words. A line of one word is all request, and blank lines are dropped.
TEST_F(GoldenTools, TableReadsCasesKeepsCommentsAndWritesBack) {
    const std::string text =
        "# a comment\n"
        "random 3 70 seed=1 00000000000000aa\n"
        "\n"
        "tilt 5 0 seed=2 amplitude=-7 00000000000000bb\n"
        "nodigest\n";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // table is read.
    std::ofstream(path("in.txt")) << text;
    const auto table = tools::readGoldenTable(path("in.txt"));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->comments, std::vector<std::string>{"# a comment"});
    ASSERT_EQ(table->cases.size(), 3u);
    EXPECT_EQ(table->cases[1].request, "tilt 5 0 seed=2 amplitude=-7");
    EXPECT_EQ(table->digestOf("tilt 5 0 seed=2 amplitude=-7"), "00000000000000bb");
    EXPECT_EQ(table->digestOf("random 3 70 seed=1"), "00000000000000aa");
    // A lookup needs the whole request; the start of one finds nothing.
    EXPECT_FALSE(table->digestOf("random 3 70"));
    EXPECT_EQ(table->cases[2].request, "nodigest");
    EXPECT_EQ(table->cases[2].digest, "");

    // Without the case that has no digest, the output should equal the input less its blank line.
    tools::GoldenTable kept = *table;
    kept.cases.pop_back();
    ASSERT_TRUE(tools::writeGoldenTable(path("out.txt"), kept));
    std::ifstream written(path("out.txt"));
    const std::string back((std::istreambuf_iterator<char>(written)), {});
    EXPECT_EQ(back,
              "# a comment\n"
              "random 3 70 seed=1 00000000000000aa\n"
              "tilt 5 0 seed=2 amplitude=-7 00000000000000bb\n");
    EXPECT_FALSE(tools::readGoldenTable(path("missing.txt")));
}

// Red, green and blue of different values, so that a swapped byte shows.
TEST_F(GoldenTools, PpmKeepsEveryChannelInPlace) {
    raster::Raster picture(3, 2);
    // Red sits in the lowest byte of a pixel, so 0x030201 must reach the file as 01 02 03.
    picture.setPixel(0, 0, 0x030201);
    picture.setPixel(2, 1, 0xC0B0A0);
    ASSERT_TRUE(tools::writePpm(path("p.ppm"), picture));
    std::ifstream in(path("p.ppm"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // The header takes 11 bytes and the first pixel 3, hence 14.
    EXPECT_EQ(bytes.substr(0, 14), std::string("P6\n3 2\n255\n\x01\x02\x03", 14));
    const auto back = tools::readPpm(path("p.ppm"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(0, 0), 0x030201u);
    EXPECT_EQ(back->pixel(2, 1), 0xC0B0A0u);
    // A pixel never set keeps the white the raster starts with.
    EXPECT_EQ(back->pixel(1, 0), raster::clWhite);
    std::ofstream(path("p5.ppm")) << "P5\n3 2\n255\n";
    EXPECT_FALSE(tools::readPpm(path("p5.ppm")));
    // A 3 x 2 picture needs 18 bytes of pixels; with only 3 the reader must refuse it rather than
    // return a partly filled picture.
    std::ofstream(path("short.ppm")) << "P6\n3 2\n255\nabc";
    EXPECT_FALSE(tools::readPpm(path("short.ppm")));
}

TEST(GoldenPictures, DifferenceMarksChangedAndMissingPixels) {
    raster::Raster expected(3, 2, raster::clBlack);
    raster::Raster actual(3, 3, raster::clBlack);
    expected.setPixel(1, 0, raster::clWhite);
    actual.setPixel(2, 1, raster::clRed);
    // The result takes the larger height, so rows found in only one picture are still shown.
    const tools::Difference d = tools::difference(expected, actual);
    ASSERT_EQ(d.image.width(), 3);
    ASSERT_EQ(d.image.height(), 3);
    // (1, 0) and (2, 1) changed, and the actual picture's third row is new.
    EXPECT_EQ(d.pixels, 2 + 3);
    EXPECT_EQ(d.image.pixel(1, 0), tools::kDifferenceColour);
    EXPECT_EQ(d.image.pixel(2, 1), tools::kDifferenceColour);
    // This pixel is black like its surroundings, yet it is marked because the expected picture has
    // no such row.
    EXPECT_EQ(d.image.pixel(0, 2), tools::kDifferenceColour);
    // Unchanged black shows as (0 + 3 x 255) / 4 = 191 = 0xBF in every channel.
    EXPECT_EQ(d.image.pixel(0, 0), 0xBFBFBFu);
    EXPECT_EQ(tools::difference(expected, expected).pixels, 0);
}

TEST(GoldenPictures, CaseNamesAreFileNamesAndDistinct) {
    EXPECT_EQ(tools::caseFileStem("turbulence 16 30 seed=2024 frame=0"),
              "turbulence_16_30_seed=2024_frame=0");
    EXPECT_EQ(tools::caseFileStem("random 3 70 displacements=19,-20,0"),
              "random_3_70_displacements=19,-20,0");
    EXPECT_EQ(tools::caseFileStem("a/b\\c*d"), "a_b_c_d");
    // The two cases differ only in their last character, far beyond the 100 allowed. Plain cutting
    // would give both the same name, and one mismatch's pictures would overwrite the other's.
    const std::string longCase = "random 64 70 displacements=" + std::string(300, '1');
    const std::string first = tools::caseFileStem(longCase + ",2");
    const std::string second = tools::caseFileStem(longCase + ",3");
    EXPECT_LE(first.size(), 100u);
    EXPECT_NE(first, second);
    // The start of a shortened name stays readable, so the case can still be recognised.
    EXPECT_EQ(first.substr(0, 20), "random_64_70_displac");
}

TEST(GoldenPictures, ShellQuotingKeepsPlainPathsAndQuotesTheRest) {
    EXPECT_EQ(tools::shellQuoted("/work/build/tests/sensor_tests"),
              "/work/build/tests/sensor_tests");
    // Nothing can be escaped inside single quotes, so an apostrophe closes the quotes, appears as
    // \' and opens them again.
    EXPECT_EQ(tools::shellQuoted("/my dir/it's"), "'/my dir/it'\\''s'");
    EXPECT_EQ(tools::shellQuoted(""), "''");
}

}  // namespace
