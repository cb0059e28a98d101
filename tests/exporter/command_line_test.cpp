// Runs the built ombrix-frame as a user would and checks what it leaves behind.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "run_exporter.h"
#include "sensor/calibration.h"

namespace {

// A file that cannot be opened reads as empty, just like an empty one, so two missing files
// compare equal. A comparison therefore needs separate proof that the files were written, which
// the format test takes from the exit codes and the decoded image size.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// qRgb sets the alpha byte to 255, and QImage::pixel reports opaque pixels the same way, so the
// probes can compare whole 32-bit values.
QRgb rgb(unsigned r, unsigned g, unsigned b) {
    return qRgb(r, g, b);
}

class ExporterCommandLine : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty directory, which
    // is deleted with all its contents when the fixture goes.
    QTemporaryDir dir;
    // Only joins the name to the directory and creates nothing, which is why paths under
    // missing-dir stay unwritable.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(ExporterCommandLine, WritesTheFrameAndSaysHowToMakeItAgain) {
    const RunResult run = runExporter({"--lenslets", "3", "--noise", "0", "--seed", "5", "--output",
                                       path("frame.png"), "--table", path("frame.csv")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("frame.png")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("lenslets 3, noise 0, seed 5")) << run.out.toStdString();
    EXPECT_EQ(run.out.count('\n'), 1);

    const QImage image(path("frame.png"));
    ASSERT_EQ(image.size(), QSize(480, 480));
    struct Probe {
        int x, y;
        QRgb expected;
        const char* what;
    };
    for (const Probe& p : {Probe{10, 10, rgb(0, 0, 0), "black field"},
                           Probe{10, 160, rgb(0x40, 0x40, 0x40), "grid row"},
                           Probe{100, 40, rgb(0, 255, 255), "lenslet plane"},
                           Probe{120, 80, rgb(0, 255, 255), "lens fill"},
                           Probe{300, 80, rgb(0, 0, 255), "ray from the vertex"},
                           Probe{50, 100, rgb(0, 0, 255), "wavefront"},
                           Probe{478, 80, rgb(0, 128, 0), "displaced spot"}}) {
        EXPECT_EQ(image.pixel(p.x, p.y), p.expected) << p.what;
    }
    EXPECT_TRUE(contents(path("frame.csv")).startsWith("lenslet,y1,y2,yc,d,v,g,"));
}

// The same frame in the projector palette: each part where it was, in its colour.
TEST_F(ExporterCommandLine, APaletteRecoloursTheFrameAndIsNamed) {
    const RunResult run = runExporter({"--lenslets", "3", "--noise", "0", "--seed", "5",
                                       "--palette", "projector", "--output", path("frame.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("lenslets 3, noise 0, seed 5, palette projector"))
        << run.out.toStdString();
    const QImage image(path("frame.png"));
    ASSERT_EQ(image.size(), QSize(480, 480));
    const struct {
        int x, y;
        QRgb expected;
        const char* what;
    } probes[] = {
        {10, 10, rgb(255, 255, 255), "white field"},      {10, 160, rgb(200, 200, 200), "grid row"},
        {100, 40, rgb(0, 150, 200), "lenslet plane"},     {120, 80, rgb(0, 150, 200), "lens fill"},
        {300, 80, rgb(0, 0, 200), "ray from the vertex"}, {50, 100, rgb(0, 0, 200), "wavefront"},
        {478, 80, rgb(0, 128, 0), "displaced spot"}};
    for (const auto& p : probes) {
        EXPECT_EQ(image.pixel(p.x, p.y), p.expected) << p.what;
    }
}

TEST_F(ExporterCommandLine, SameSeedSameFrameInEveryFormat) {
    for (const char* extension : {"png", "bmp", "ppm"}) {
        const QString first = path("a.") + extension;
        const QString second = path("b.") + extension;
        const QStringList common = {"--lenslets", "17", "--noise", "150", "--seed", "987654"};
        ASSERT_EQ(runExporter(common + QStringList{"--output", first}).exitCode, 0);
        ASSERT_EQ(runExporter(common + QStringList{"--output", second}).exitCode, 0);
        // Each file comes from its own process, so anything that varies between runs, such as a
        // time stamp in the image's metadata, would break this equality.
        EXPECT_EQ(contents(first), contents(second)) << extension;
        // Decoding the file shows that the equal bytes above are a real image of the right size
        // and not two empty reads.
        EXPECT_EQ(QImage(first).size(), QSize(480, 480)) << extension;
    }
    // The seed differs by one from the runs above and nothing else does, so a changed picture can
    // only come from the seed.
    ASSERT_EQ(runExporter({"--lenslets", "17", "--noise", "150", "--seed", "987655", "--output",
                           path("c.png")})
                  .exitCode,
              0);
    EXPECT_NE(contents(path("a.png")), contents(path("c.png")));
}

// Each option error is checked in options_test; here a value out of range and a
// setting the mode does not use (flat takes no amplitude) stand for them all, to
// show that they reach the user as exit code 2. Write failures before the renames
// change no file either, nor leave a series behind (the exceptions are in
// output_files_test).
TEST_F(ExporterCommandLine, BadInputChangesNoFile) {
    QFile existing(path("keep.png"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("previous contents");
    existing.close();

    struct Case {
        QStringList args;
        int exitCode;
    };
    const QString keep = path("keep.png");
    const Case cases[] = {
        {{"--lenslets", "99", "--output", keep}, 2},
        {{"--palette", "sepia", "--output", keep}, 2},
        {{"--wavefront", "flat", "--amplitude", "5", "--output", keep}, 2},
        {{"--wavefront", "flat", "--amplitude", "5", "--output", path("new.png")}, 2},
        {{"--output", keep, "--table", path("missing-dir/t.csv")}, 1},
        {{"--output", path("missing-dir/new.png")}, 1},
        {{"--output", dir.path() + "/sub.png", "--lenslets", "3"}, 1},
        // The series goes with the image or not at all, a GIF's too.
        {{"--series", path("s.csv"), "--output", path("new.png")}, 2},
        {{"--wavefront", "tilt", "--series", path("s.csv"), "--output",
          path("missing-dir/new.png")},
         1},
        {{"--wavefront", "tilt", "--loop", "--series", path("missing-dir/s.csv"), "--output",
          path("new.png")},
         1},
        {{"--wavefront", "tilt", "--loop", "--frames", "2", "--series", path("s.csv"), "--output",
          path("missing-dir/a.gif")},
         1},
        {{"--wavefront", "tilt", "--loop", "--frames", "2", "--series", path("missing-dir/s.csv"),
          "--output", path("a.gif")},
         1},
    };
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.png"));  // a directory where the image should go
    for (const Case& c : cases) {
        const RunResult run = runExporter(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    EXPECT_EQ(contents(keep), QByteArray("previous contents"));
    const QStringList left =
        QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, (QStringList{"keep.png", "sub.png"})) << "no new or temporary files";
}

// The success line names the settings that made the frame and no other: under
// photons the detector's replace the uniform pick's P, and a sinusoid gives its period.
TEST_F(ExporterCommandLine, TheSuccessLineNamesTheSettingsThatApply) {
    const struct {
        QStringList args;
        const char* made;  // the line's parenthesis
    } cases[] = {
        {{"--lenslets", "9", "--noise", "70", "--seed", "2"}, "(lenslets 9, noise 70, seed 2)"},
        {{"--lenslets", "9", "--seed", "2", "--wavefront", "flat", "--noise-source", "photons",
          "--photons", "1000", "--read-noise", "3", "--spot-factor", "2"},
         "(lenslets 9, seed 2, wavefront flat, source photons, photons 1000, read-noise 3, spot 2, "
         "window 16)"},
        {{"--lenslets", "9", "--seed", "2", "--wavefront", "tilt", "--noise-source", "photons"},
         "(lenslets 9, seed 2, wavefront tilt, amplitude 10, source photons, photons 10000, "
         "read-noise 0, spot 1, window 16)"},
        {{"--lenslets", "9", "--noise", "0", "--seed", "2", "--wavefront", "sinusoid", "--period",
          "40"},
         "(lenslets 9, noise 0, seed 2, wavefront sinusoid, amplitude 10, wind 0, period 40, "
         "phase 0)"},
    };
    for (const auto& c : cases) {
        const RunResult run = runExporter(c.args + QStringList{"--output", path("f.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith("ombrix-frame: wrote " + path("f.png") + " " + c.made))
            << run.out.toStdString();
    }
}

// The calibration's matrix as the core measures it, one row per lenslet and one
// column per actuator, each entry the very double (the shortest text that reads back
// to it); a registered mirror's, noise-free, is f / s for the actuator at a lenslet's
// top edge and -f / s for the one at its bottom edge.
TEST_F(ExporterCommandLine, WritesTheMeasuredInteractionMatrix) {
    for (const char* slip : {"0", "-0.35"}) {
        const RunResult run = runExporter(
            {"--lenslets", "8", "--noise", "0", "--seed", "4", "--wavefront", "flat",
             "--misregistration", slip, "--calibration", path("m.csv"), "--output", path("f.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(path("f.png") + " and " + path("m.csv")))
            << run.out.toStdString();
        sensor::FrameRequest request;
        request.settings.lenslets = 8;
        request.settings.noise = 0;
        request.seed = 4;
        request.wavefront.mode = sensor::WavefrontMode::Flat;
        request.calibration.misregistration = std::string(slip) == "0" ? 0 : -35;
        const sensor::Calibration expected = sensor::calibrate(request);
        const QStringList lines =
            QString::fromUtf8(contents(path("m.csv"))).split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 9);
        EXPECT_EQ(lines[0],
                  "lenslet,actuator_0,actuator_1,actuator_2,actuator_3,actuator_4,"
                  "actuator_5,actuator_6,actuator_7,actuator_8");
        for (int i = 0; i < 8; ++i) {
            const QStringList cells = lines[i + 1].split(',');
            ASSERT_EQ(cells.size(), 10);
            EXPECT_EQ(cells[0].toInt(), i + 1);
            for (int k = 0; k <= 8; ++k) {
                EXPECT_EQ(cells[k + 1].toDouble(), expected.interaction(i, k)) << i << "," << k;
                if (request.calibration.misregistration == 0) {
                    const double fOverS = 380.0 / 60;  // f = 380 px, s = 480 / 8 px
                    const double first = k == i ? fOverS : (k == i + 1 ? -fOverS : 0.0);
                    EXPECT_NEAR(cells[k + 1].toDouble(), first, 1e-9) << i << "," << k;
                }
            }
        }
    }
    const RunResult random =
        runExporter({"--calibration", path("m.csv"), "--output", path("f.png")});
    EXPECT_EQ(random.exitCode, 2);
    EXPECT_TRUE(random.err.contains("option --calibration applies only to --wavefront"))
        << random.err.toStdString();
}

// Uses no fixture because neither option needs a file. Both texts must arrive on standard output
// with exit code 0, as results and not as errors.
TEST(ExporterHelp, HelpAndVersion) {
    const RunResult help = runExporter({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: ombrix-frame")) << help.out.toStdString();
    const RunResult version = runExporter({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("ombrix-frame ")) << version.out.toStdString();
}

}  // namespace
