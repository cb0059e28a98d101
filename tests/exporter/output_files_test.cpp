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
    bool imageWritten;
};

void PrintTo(const BlockedRename& c, std::ostream* out) {
    *out << c.name;
}

class ExporterOutputFiles : public ::testing::TestWithParam<BlockedRename> {};

// The renames are the last step: when the image's fails nothing has landed; when the
// table's fails the image is already in place, and the error says so.
TEST_P(ExporterOutputFiles, RenameFailureLeavesWhatItsErrorSays) {
    const BlockedRename& c = GetParam();
    QTemporaryDir dir;
    Options options;
    options.output = dir.filePath("f.png").toStdString();
    options.table = dir.filePath("t.csv").toStdString();
    const raster::Raster raster(4, 3, raster::clAqua);

    OutputFiles files(options);
    ASSERT_EQ(files.write(raster, "table\n"), "");
    ASSERT_TRUE(QDir(dir.path()).mkdir(c.blocked));
    const std::string error = files.commit();

    const std::string blocked = dir.filePath(c.blocked).toStdString();
    EXPECT_EQ(error.rfind("cannot write " + blocked + ": ", 0), 0u) << error;
    EXPECT_EQ(error.ends_with(" (the image was written)"), c.imageWritten) << error;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), c.left)
        << "no temporary file is left behind";
    if (c.imageWritten) {
        EXPECT_EQ(QImage(dir.filePath("f.png")).pixel(3, 2), qRgb(0, 255, 255));
    }
}

INSTANTIATE_TEST_SUITE_P(Exporter, ExporterOutputFiles,
                         ::testing::Values(BlockedRename{"Image", "f.png", {"f.png"}, false},
                                           BlockedRename{
                                               "Table", "t.csv", {"f.png", "t.csv"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace exporter
