#include "exporter/output_files.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace exporter {
namespace {

struct BlockedRename {
    const char* name;
    const char* blocked;  // the target turned into a directory between write and commit
    QStringList left;     // what the directory holds afterwards
    const char* landed;   // how the error ends: what was renamed before, or nothing
};

void PrintTo(const BlockedRename& c, std::ostream* out) {
    *out << c.name;
}

class ExporterOutputFiles : public ::testing::TestWithParam<BlockedRename> {};

// The renames are the last step, the image's first, then the table's and the
// series': when the image's fails nothing has landed; when a later one fails the
// files before it are in place, those after it are not, and the error says which.
TEST_P(ExporterOutputFiles, RenameFailureLeavesWhatItsErrorSays) {
    const BlockedRename& c = GetParam();
    QTemporaryDir dir;
    Options options;
    options.output = dir.filePath("f.png").toStdString();
    options.table = dir.filePath("t.csv").toStdString();
    options.series = dir.filePath("s.csv").toStdString();
    const raster::Raster raster(4, 3, raster::clAqua);

    OutputFiles files(options);
    ASSERT_EQ(files.write(raster, "table\n", "series\n"), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir(c.blocked));
    const std::string error = files.commit();

    const std::string blocked = dir.filePath(c.blocked).toStdString();
    EXPECT_EQ(error.rfind("cannot write " + blocked + ": ", 0), 0u) << error;
    if (*c.landed) {
        EXPECT_TRUE(error.ends_with(c.landed)) << error;
    } else {
        EXPECT_FALSE(error.ends_with(" written)")) << error;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), c.left)
        << "no temporary file is left behind";
    if (*c.landed) {
        EXPECT_EQ(QImage(dir.filePath("f.png")).pixel(3, 2), qRgb(0, 255, 255));
    }
    if (std::string(c.blocked) == "s.csv") {
        QFile table(dir.filePath("t.csv"));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        EXPECT_EQ(table.readAll(), "table\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Exporter, ExporterOutputFiles,
    ::testing::Values(BlockedRename{"Image", "f.png", {"f.png"}, ""},
                      BlockedRename{
                          "Table", "t.csv", {"f.png", "t.csv"}, " (the image was written)"},
                      BlockedRename{"Series",
                                    "s.csv",
                                    {"f.png", "s.csv", "t.csv"},
                                    " (the image and the table were written)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exporter
