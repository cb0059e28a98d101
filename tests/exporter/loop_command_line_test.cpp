// ombrix-frame closing the loop, run as a program: the series of a run's figures
// and the success line, against a loop worked by hand.
//
// The hand-worked loop: tilt A = 48, N = 3 (pitch 160), no noise, g = 0.5, L = 1.
// W(y) - W(0) = 2A y / H = 0.2 y rises 32 px over a lenslet. What the sensor sees,
// W less the mirror, is a ramp at every frame (the mirror is piecewise linear between
// actuators at the lenslet edges, and a tilt is linear), rising r_k per lenslet:
// frame k's spots move d_k = 380 r_k / 160 rounded, and the mirror then takes half of
// the rebuilt rise 160 d_k / 380, so r_(k+1) = r_k - 80 d_k / 380:
//   k    0   1   2   3             4               5
//   r_k  32  16  8   4             36/19           16/19
//   d_k  76  38  19  9.5 -> 10     4.5 -> 5        2
// so the residual halves each frame until frame 3's half pixel is rounded away. A
// ramp rising r over 160 rows has an RMS over rows 0 .. 480 of (r / 160) sqrt(19280)
// px (the variance of 0 .. 480 is (481^2 - 1) / 12 = 19280), twice that in radians.
// The chain rises 160 d_k / 380 per lenslet, so its error against what the sensor
// saw is a ramp rising 160 d_k / 380 - r_k: 0 in frames 0 to 2 and 5, 4/19 in frames
// 3 and 4. The exact Strehl ratio of a phase ramp of a radians per row over n = 481
// rows is (sin(n a / 2) / (n sin(a / 2)))^2.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "run_exporter.h"

namespace {

const double kRoot = std::sqrt(19280.0);  // the RMS of the rows 0 .. 480 about their mean

// The RMS in radians of a ramp rising `rise` px per lenslet of 160 rows.
double rampRms(double rise) {
    return 2.0 * rise / 160.0 * kRoot;
}

double rampStrehl(double rise) {
    const double a = 2.0 * rise / 160.0;  // radians per row
    const double ratio = std::sin(481.0 * a / 2.0) / (481.0 * std::sin(a / 2.0));
    return rise == 0.0 ? 1.0 : ratio * ratio;
}

const QString kHeader = QStringLiteral(
    "frame,incoming_rms_rad,error_rms_rad,residual_rms_rad,strehl,strehl_marechal,"
    "clamped_actuators,incoming_rms_px,error_rms_px,residual_rms_px");

// A series file as rows of cells, the header checked and left out.
std::vector<QStringList> seriesRows(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.endsWith('\n'));
    QStringList lines = text.split('\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.value(0), kHeader);
    std::vector<QStringList> rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        rows.push_back(lines[i].split(','));
        EXPECT_EQ(rows.back().size(), 10) << lines[i].toStdString();
    }
    return rows;
}

// Six significant digits are printed: equal to that, or both within 1e-9 of zero.
void expectFigure(const QString& cell, double expected, const std::string& what) {
    bool ok = false;
    const double value = cell.toDouble(&ok);  // C locale: a decimal point
    ASSERT_TRUE(ok) << what << ": '" << cell.toStdString() << "'";
    EXPECT_NEAR(value, expected, 1e-5 * std::abs(expected) + 1e-9) << what;
}

class ExporterLoop : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    const QStringList tilt = {"--lenslets", "3",           "--noise", "0",           "--seed",
                              "1",          "--wavefront", "tilt",    "--amplitude", "48",
                              "--loop",     "--gain",      "0.5",     "--delay",     "1"};
};

TEST_F(ExporterLoop, SeriesOfAStaticTiltHalvesTheResidualUntilRoundingStopsIt) {
    const RunResult run = runExporter(
        tilt + QStringList{"--frame", "5", "--series", path("s.csv"), "--output", path("f.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<QStringList> rows = seriesRows(path("s.csv"));
    ASSERT_EQ(rows.size(), 6u) << "frames 0 to 5";

    const double residualRise[] = {32, 16, 8, 4, 36.0 / 19, 16.0 / 19};
    const double errorRise[] = {0, 0, 0, 4.0 / 19, 4.0 / 19, 0};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const QStringList& row = rows[k];
        const std::string at = "frame " + std::to_string(k);
        EXPECT_EQ(row[0], QString::number(k));
        const double incoming = rampRms(32);
        const double error = rampRms(errorRise[k]);
        const double residual = rampRms(residualRise[k]);
        expectFigure(row[1], incoming, at + " incoming");
        expectFigure(row[2], error, at + " error");
        expectFigure(row[3], residual, at + " residual");
        expectFigure(row[4], rampStrehl(residualRise[k]), at + " Strehl");
        expectFigure(row[5], std::exp(-residual * residual), at + " Marechal");
        EXPECT_EQ(row[6], "0") << at << ": nothing near the stroke";
        expectFigure(row[7], incoming / 2, at + " incoming px");
        expectFigure(row[8], error / 2, at + " error px");
        expectFigure(row[9], residual / 2, at + " residual px");
    }
    EXPECT_EQ(rows[0][3], rows[0][1]) << "the mirror starts flat";
}

// With the loop open the residual is empty (there is no mirror), the error is still
// the chain's against the incoming wavefront, and the Strehl ratio is the incoming
// one's. Tilt A = 10 rises 20/3 per lenslet, its spots move round(15.83) = 16 and the
// chain rises 160 x 16 / 380; a flat wavefront without noise is perfect.
TEST_F(ExporterLoop, OpenLoopSeriesHasNoResidual) {
    struct Case {
        QStringList args;
        double incomingRise, errorRise;
    };
    const Case cases[] = {
        {{"--wavefront", "flat"}, 0.0, 0.0},
        {{"--wavefront", "tilt", "--amplitude", "10"}, 20.0 / 3, 160.0 * 16 / 380 - 20.0 / 3},
    };
    for (const Case& c : cases) {
        const RunResult run = runExporter(
            c.args + QStringList{"--lenslets", "3", "--noise", "0", "--frame", "2", "--series",
                                 path("open.csv"), "--output", path("open.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("residual")) << run.out.toStdString();
        const std::vector<QStringList> rows = seriesRows(path("open.csv"));
        ASSERT_EQ(rows.size(), 3u) << "frames 0 to 2";
        for (const QStringList& row : rows) {
            const std::string at =
                c.args.join(' ').toStdString() + ", frame " + row[0].toStdString();
            expectFigure(row[1], rampRms(c.incomingRise), at + " incoming");
            expectFigure(row[2], rampRms(c.errorRise), at + " error");
            expectFigure(row[4], rampStrehl(c.incomingRise), at + " Strehl");
            expectFigure(row[5], std::exp(-std::pow(rampRms(c.incomingRise), 2)), at + " Marechal");
            EXPECT_EQ(row[3], "") << at;
            EXPECT_EQ(row[6], "") << at << ": no mirror, nothing clamped";
            EXPECT_EQ(row[9], "") << at;
        }
    }
}

// Frame 5 of the loop above: residual rise 16/19, 1.4616 rad (0.7308 px), Strehl
// 0.0512, Marechal exp(-1.4616^2) = 0.1181, and no chain error. A GIF of frames 2 to
// 5 names its last frame's figures, and its series holds frames 0 to 5 as one frame
// alone does.
TEST_F(ExporterLoop, SuccessLineNamesTheResidualAndTheStrehlRatio) {
    const QString figures =
        QStringLiteral("residual RMS 1.46 rad (0.73 px), Strehl 0.05 (Marechal 0.12)\n");
    const RunResult alone =
        runExporter(tilt + QStringList{"--frame", "5", "--series", path("alone.csv"), "--output",
                                       path("f.png")});
    ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
    EXPECT_TRUE(alone.out.endsWith(", RMS error 0.00 rad, " + figures)) << alone.out.toStdString();
    EXPECT_TRUE(alone.out.contains("loop, gain 0.50, delay 1")) << alone.out.toStdString();
    EXPECT_EQ(alone.out.count('\n'), 1);

    const RunResult gif =
        runExporter(tilt + QStringList{"--frame", "2", "--frames", "4", "--series", path("gif.csv"),
                                       "--output", path("f.gif")});
    ASSERT_EQ(gif.exitCode, 0) << gif.err.toStdString();
    EXPECT_TRUE(gif.out.endsWith(" rad over the frames; frame 5 (the last): " + figures))
        << gif.out.toStdString();
    EXPECT_TRUE(gif.out.contains("f.gif and ") && gif.out.contains("gif.csv ("))
        << gif.out.toStdString();
    EXPECT_EQ(gif.out.count('\n'), 1);

    QFile a(path("alone.csv"));
    QFile b(path("gif.csv"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

}  // namespace
