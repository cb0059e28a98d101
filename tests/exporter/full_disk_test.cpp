// The built ombrix-frame writing where the disk is full, or where no file may grow
// past a limit: it says why and changes no file.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/full_file_system.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

enum class Fault { FullDisk, FileSizeLimit };

struct Case {
    const char* name;
    Fault fault;
    QStringList args;   // "F/" is on the spoiled file system (full, or any under the
                        // limit), "R/" on one with room
    const char* named;  // the file the error line names
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

constexpr rlim_t kSizeLimit = 1024;  // bytes; every picture is larger

struct ExporterRun {
    int exitCode = -1;
    QString out, err;
};

ExporterRun runExporter(const QStringList& args, Fault fault) {
    QProcess process;
    if (fault == Fault::FileSizeLimit) {
        process.setChildProcessModifier([] {
            // As `ulimit -f` with the signal ignored: a write past it fails with EFBIG.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = kSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    process.start(QStringLiteral(OMBRIX_FRAME_PATH), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Every file in `dir` with its bytes: a changed, new or temporary file shows.
QMap<QString, QByteArray> snapshot(const QString& dir) {
    QMap<QString, QByteArray> files;
    for (const QString& name :
         QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        files[name] = contents(dir + "/" + name);
    }
    return files;
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class ExporterFullDisk : public ::testing::TestWithParam<Case> {};

// Over files that exist (a picture made before, a table, a series), a run that cannot
// write exits 1 with one line naming the file and the system's reason, prints no
// success line, and leaves every file as it was, none added, no temporary file.
TEST_P(ExporterFullDisk, SaysWhyAndChangesNoFile) {
    const Case& c = GetParam();
    std::optional<test_support::SmallFileSystem> disk;
    QTemporaryDir roomy;
    QTemporaryDir spoiledDir;  // under the size limit, any directory will do
    QString spoiled = spoiledDir.path();
    if (c.fault == Fault::FullDisk) {
        disk.emplace();
        if (!disk->mounted()) {
            GTEST_SKIP() << disk->skipReason();
        }
        spoiled = disk->path();
    }
    for (const QString& dir : {spoiled, roomy.path()}) {
        for (const char* name : {"good.png", "good.bmp", "good.ppm", "good.gif", "good.csv"}) {
            put(dir + "/" + name, QByteArray("made before: ") + name);
        }
    }
    if (disk) {
        ASSERT_TRUE(disk->fill());
    }
    const auto before = std::pair{snapshot(spoiled), snapshot(roomy.path())};
    QStringList args;
    for (const QString& arg : c.args) {
        args << (arg.startsWith("F/")   ? spoiled + arg.mid(1)
                 : arg.startsWith("R/") ? roomy.path() + arg.mid(1)
                                        : arg);
    }

    const ExporterRun run = runExporter(args, c.fault);

    const char* reason = c.fault == Fault::FullDisk ? "No space left on device" : "File too large";
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              QString("ombrix-frame: cannot write %1: %2\n").arg(spoiled + "/" + c.named, reason));
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(snapshot(spoiled), before.first);
    EXPECT_EQ(snapshot(roomy.path()), before.second);
}

std::vector<Case> cases() {
    const QStringList frame = {"--lenslets", "9", "--seed", "2"};
    const QStringList loop = {"--lenslets", "9", "--seed", "2", "--wavefront", "tilt", "--loop"};
    const QStringList animation = loop + QStringList{"--frames", "3"};
    std::vector<Case> all;
    for (const Fault fault : {Fault::FullDisk, Fault::FileSizeLimit}) {
        const bool full = fault == Fault::FullDisk;
        all.push_back({full ? "FullPng" : "LimitPng", fault,
                       frame + QStringList{"--output", "F/good.png"}, "good.png"});
        all.push_back({full ? "FullBmp" : "LimitBmp", fault,
                       frame + QStringList{"--output", "F/good.bmp"}, "good.bmp"});
        all.push_back({full ? "FullPpm" : "LimitPpm", fault,
                       frame + QStringList{"--output", "F/good.ppm"}, "good.ppm"});
        all.push_back({full ? "FullGif" : "LimitGif", fault,
                       animation + QStringList{"--output", "F/good.gif"}, "good.gif"});
    }
    // Only the full disk can spoil one file of a run and not the others: the image,
    // which would fit, stays as it was too.
    all.push_back({"FullTable", Fault::FullDisk,
                   frame + QStringList{"--output", "R/good.png", "--table", "F/good.csv"},
                   "good.csv"});
    all.push_back({"FullSeries", Fault::FullDisk,
                   loop + QStringList{"--output", "R/good.png", "--series", "F/good.csv"},
                   "good.csv"});
    all.push_back({"FullGifSeries", Fault::FullDisk,
                   animation + QStringList{"--output", "R/good.gif", "--series", "F/good.csv"},
                   "good.csv"});
    all.push_back(
        {"FullCalibration", Fault::FullDisk,
         QStringList{"--lenslets", "9", "--seed", "2", "--wavefront", "tilt", "--misregistration",
                     "0.35", "--output", "R/good.png", "--calibration", "F/good.csv"},
         "good.csv"});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Exporter, ExporterFullDisk, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
