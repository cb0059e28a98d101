#include "exporter/options.h"

#include <gtest/gtest.h>

namespace exporter {
namespace {

using Args = std::vector<std::string>;

TEST(ExporterOptions, DefaultsAndBothSpellings) {
    const ParseResult plain = parseOptions({"--output", "a.png"});
    ASSERT_TRUE(plain.options) << plain.error;
    EXPECT_EQ(plain.options->lenslets, 3);
    EXPECT_EQ(plain.options->noise, 70);
    EXPECT_FALSE(plain.options->seed);
    EXPECT_FALSE(plain.options->displacements);

    const ParseResult full = parseOptions({"--lenslets=64", "--noise", "0", "--seed=4294967295",
                                           "--output", "dir.x/Frame.PPM", "--table", "t.csv"});
    ASSERT_TRUE(full.options) << full.error;
    EXPECT_EQ(full.options->lenslets, 64);
    EXPECT_EQ(full.options->noise, 0);
    EXPECT_EQ(full.options->seed, 4294967295u);
    EXPECT_EQ(full.options->format, ImageFormat::Ppm);
    EXPECT_EQ(full.options->table, "t.csv");

    const ParseResult given = parseOptions({"--displacements", "240,-240,0", "--output", "f.bmp"});
    ASSERT_TRUE(given.options) << given.error;
    EXPECT_EQ(given.options->displacements, (std::vector<std::int32_t>{240, -240, 0}));
    EXPECT_EQ(given.options->format, ImageFormat::Bmp);
}

TEST(ExporterOptions, RejectsBadInputNamingTheOption) {
    struct Case {
        Args args;
        std::string mustMention;
    };
    const Case cases[] = {
        {{"--frobnicate", "--output", "a.png"}, "--frobnicate"},
        {{"--output"}, "--output"},
        {{"--lenslets", "2", "--output", "a.png"}, "3 to 64"},
        {{"--lenslets", "65", "--output", "a.png"}, "--lenslets"},
        {{"--lenslets", "3x", "--output", "a.png"}, "--lenslets"},
        {{"--lenslets", " 3", "--output", "a.png"}, "--lenslets"},
        {{"--noise", "151", "--output", "a.png"}, "0 to 150"},
        {{"--noise", "-1", "--output", "a.png"}, "--noise"},
        {{"--seed", "4294967296", "--output", "a.png"}, "0 to 4294967295"},
        {{"--seed", "-1", "--output", "a.png"}, "--seed"},
        {{"--displacements", "1,2", "--output", "a.png"}, "exactly 3"},
        {{"--displacements", "1,,2", "--output", "a.png"}, "--displacements"},
        {{"--displacements", "1,2,241", "--output", "a.png"}, "-240 to 240"},
        {{"--seed", "1", "--displacements", "1,2,3", "--output", "a.png"}, "together"},
        {{"--lenslets", "4"}, "--output is required"},
        {{"--output", "a.jpg"}, ".png, .bmp or .ppm"},
        {{"--output", "png"}, ".png, .bmp or .ppm"},
        {{"--output", "a.png", "--table", "a.png"}, "--table"},
    };
    for (const Case& c : cases) {
        const ParseResult result = parseOptions(c.args);
        EXPECT_FALSE(result.options) << c.args.front();
        EXPECT_NE(result.error.find(c.mustMention), std::string::npos)
            << "error was: " << result.error;
        EXPECT_EQ(result.error.find('\n'), std::string::npos) << "one line: " << result.error;
    }
}

}  // namespace
}  // namespace exporter
