// "Copier la commande": the ombrix-frame command of the frame shown, its arguments
// read back by the exporter's own parser, its words through a real shell, and the
// command run.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "exporter/frame_run.h"
#include "exporter/options.h"
#include "raster/raster_canvas.h"
#include "sensor/run.h"
#include "sensor/setting_words.h"
#include "window_support.h"

namespace app_test {
namespace {

// What ombrix-frame makes of the arguments, or the parser's error.
sensor::FrameRequest parsedBack(const std::vector<std::string>& arguments) {
    const exporter::ParseResult parsed = exporter::parseOptions(arguments);
    if (!parsed.options) {
        throw std::runtime_error(parsed.error);
    }
    return exporter::firstRequest(*parsed.options);
}

sensor::FrameRequest request(sensor::WavefrontMode mode) {
    sensor::FrameRequest r;
    r.settings.lenslets = 17;
    r.settings.noise = 0;
    r.seed = 4294967295u;
    r.wavefront.mode = mode;
    return r;
}

// Requests as the window makes them: every setting that applies to the mode, none
// at its default, comes back the same.
TEST(FrameCommand, ParsedBackByTheExporterItIsTheSameRequest) {
    using sensor::WavefrontMode;
    std::vector<sensor::FrameRequest> cases{request(WavefrontMode::Random)};
    cases.back().settings.noise = 150;
    cases.push_back(request(WavefrontMode::Turbulence));
    cases.back().displacements = std::vector<std::int32_t>{-240, 0, 240};
    cases.back().settings.lenslets = 3;
    cases.push_back(request(WavefrontMode::Flat));
    cases.back().frame = 100000;
    cases.push_back(request(WavefrontMode::Defocus));
    cases.back().wavefront.amplitude = 60;
    cases.push_back(request(WavefrontMode::Spherical));
    cases.back().wavefront.amplitude = -60;
    cases.back().exaggeration = 10;
    cases.push_back(request(WavefrontMode::Turbulence));
    cases.back().wavefront.dOverR0 = 30;
    cases.back().wavefront.wind = 0;
    cases.back().frame = 12;
    cases.push_back(request(WavefrontMode::Tilt));
    cases.back().loop = {true, 125, 2};
    cases.back().frame = 40;
    cases.push_back(request(WavefrontMode::Coma));
    cases.back().loop = {true, 0, 1};
    cases.push_back(request(WavefrontMode::Defocus));
    cases.back().loop = {true, 50, 1, {{30, 205}, {31, 200}}, {{45, 2}}};
    cases.back().calibration = {-35, 40, sensor::Reconstructor::Measured, 7};
    cases.back().frame = 50;
    cases.push_back(request(WavefrontMode::Sinusoid));
    cases.back().wavefront.period = 8;
    cases.back().detector = {sensor::NoiseSource::Photons, 20, 20, 8};
    cases.back().settings.noise = sensor::kNoiseRange.initial;  // not the photons' noise
    cases.back().palette = sensor::Palette::ColourBlind;
    cases.push_back(request(WavefrontMode::Random));
    cases.back().palette = sensor::Palette::Projector;
    for (sensor::FrameRequest original : cases) {
        const std::vector<std::string> arguments = sensor::commandWords(original, "f.png");
        // A drifting mode's wind is written as the frame takes it, its own when unset.
        if (sensor::modeRule(original.wavefront.mode).drifts) {
            original.wavefront.wind = sensor::windOf(original.wavefront);
        }
        EXPECT_EQ(parsedBack(arguments), original) << sensor::shellLine(arguments);
    }
}

// A setting that does not apply to the mode is left out (the exporter refuses it
// there), and so is the seed when displacements replace the picks; the frame is the
// same pixel for pixel.
TEST(FrameCommand, SettingsThatDoNotApplyAreLeftOut) {
    sensor::FrameRequest given = request(sensor::WavefrontMode::Tilt);
    given.settings.lenslets = 3;
    given.displacements = std::vector<std::int32_t>{-240, 0, 240};
    sensor::FrameRequest random = request(sensor::WavefrontMode::Random);
    random.wavefront.amplitude = 33;
    random.exaggeration = 4;
    random.loop = {true, 150, 2};
    sensor::FrameRequest turbulence = request(sensor::WavefrontMode::Turbulence);
    turbulence.wavefront.amplitude = -20;
    turbulence.loop = {false, 200, 2};
    sensor::FrameRequest photons = request(sensor::WavefrontMode::Flat);
    photons.detector = {sensor::NoiseSource::Photons, 100, 3, 2};
    photons.settings.noise = 31;
    for (const auto& [original, leftOut] :
         {std::pair{given, "--seed"}, std::pair{random, "--amplitude"},
          std::pair{random, "--exaggeration"}, std::pair{random, "--gain"},
          std::pair{turbulence, "--amplitude"}, std::pair{turbulence, "--delay"},
          std::pair{photons, "--noise"}}) {
        const std::vector<std::string> arguments = sensor::commandWords(original, "f.png");
        EXPECT_EQ(std::count(arguments.begin(), arguments.end(), leftOut), 0) << leftOut;
        EXPECT_TRUE(sameRaster(frameOf(parsedBack(arguments)), frameOf(original)))
            << sensor::shellLine(arguments);
    }
}

// A teacher closes the loop at g = 0.50, lets it converge, raises the gain past its
// edge (2.10) and watches the same run ring and diverge: the chart keeps every
// frame, the residual's tilt flips its sign each frame, and the command copied then
// draws the picture on screen, the change of gain in it.
TEST(FrameCommand, ALoopWhoseGainChangedKeepsItsCommand) {
    Window window;
    window.slider("TrackBar1")->setValue(16);
    window.slider("TrackBar2")->setValue(10);  // the noise that the ringing grows from
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    part<QComboBox>(tool, "Mode")->setCurrentIndex(2);  // tilt
    part<QCheckBox>(tool, "Loop")->setChecked(true);
    for (int i = 0; i < 31; ++i) {
        QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    }
    part<QSlider>(tool, "Gain")->setValue(42);  // 2.10
    for (int i = 0; i < 30; ++i) {
        QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    }
    const sensor::FrameRequest& shown = window.form().frameRequest();
    ASSERT_EQ(shown.frame, 60);
    sensor::Run run;
    run.open(shown);
    const auto& points = run.history().points();
    ASSERT_EQ(points.size(), 61u);
    EXPECT_TRUE(points[31].changed);
    // Converged at 0.50, diverging at 2.10: the eigenvalue 1 - g = -1.10 flips the
    // sign each frame once the growth outweighs the noise.
    EXPECT_LT(*points[30].residual, 2.0);
    EXPECT_GT(*points[60].residual, 10 * *points[30].residual);
    for (std::size_t k = 50; k < points.size(); ++k) {
        EXPECT_NE(points[k].tilt > 0, points[k - 1].tilt > 0) << "frame " << k;
    }
    const std::vector<std::string> arguments = sensor::commandWords(shown, "f.png");
    const std::string line = sensor::shellLine(arguments);
    EXPECT_NE(line.find("--gain 0.50,31:2.10"), std::string::npos) << line;
    EXPECT_TRUE(sameRaster(frameOf(parsedBack(arguments)), *window.picture()->raster())) << line;
}

// `ombrix --link LINK` opens a page's link in the window: the frame, its run's last
// frames in the chart, the tool window's controls on its settings, and a change there
// going on from them; the copied command is the link's frame again.
TEST(FrameCommand, ALinkOpensInTheWindowWithItsChart) {
    Window window;
    const std::string link =
        "#lenslets=16&noise=10&seed=2024&wavefront=tilt&amplitude=30&loop=1"
        "&gain=0.50,31:2.10&delay=1&frame=40";
    EXPECT_EQ(window.form().openLink(link + "&colour=red&amplitude=99"), "amplitude, colour");
    window.form().openLink(link);
    const sensor::FrameRequest& shown = window.form().frameRequest();
    EXPECT_EQ(sensor::linkOf(shown), link);
    EXPECT_TRUE(sameRaster(*window.picture()->raster(), frameOf(shown)));
    EXPECT_EQ(window.slider("TrackBar1")->value(), 16);
    EXPECT_EQ(window.slider("TrackBar2")->value(), 10);
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    EXPECT_EQ(tool->options(), shown.wavefront);
    EXPECT_TRUE(tool->loop().closed);
    EXPECT_EQ(tool->loop().gain, 210) << "the gain from the next frame on";
    sensor::Run run;
    run.open(shown);
    raster::Raster chart(200, 120);
    raster::RasterCanvas canvas(chart);
    sensor::drawStripChart(canvas, run.history(), 200, 120);
    EXPECT_EQ(run.history().points().size(), 41u);
    EXPECT_TRUE(sameRaster(*part<app::Picture>(tool, "Chart")->raster(), chart));
    // The exaggeration only redraws: the link's run and frame stay.
    part<QSlider>(tool, "Exaggeration")->setValue(4);
    EXPECT_EQ(window.form().frameRequest().frame, 40);
    EXPECT_EQ(window.form().frameRequest().loop.gainChanges, shown.loop.gainChanges);
    EXPECT_EQ(window.form().frameRequest().wavefront, shown.wavefront);
    // A link with no setting opens nothing.
    EXPECT_EQ(window.form().openLink("#lang=en"), "lang");
    EXPECT_EQ(window.form().frameRequest().frame, 40);
}

// A sensor worse than no correction says so among the tool window's figures.
TEST(FrameCommand, TheToolWindowSaysWhenTheSensorDoesWorseThanNoCorrection) {
    Window window;
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    window.form().openLink(
        "#lenslets=3&seed=2024&wavefront=turbulence&source=photons&photons=100&read-noise=3");
    EXPECT_EQ(part<QLabel>(tool, "WorseLabel")->text(),
              "L'erreur de la chaîne reconstruite dépasse le front d'onde incident : ce capteur "
              "fait pire que pas de correction du tout.");
    window.form().openLink(
        "#lenslets=16&noise=0&seed=1&wavefront=tilt&amplitude=30&loop=1&frame=20");
    EXPECT_EQ(part<QLabel>(tool, "WorseLabel")->text(), "");
}

// The words as a POSIX shell splits them, one per line: none splits, expands or runs.
QStringList throughShell(const std::string& line) {
    QProcess shell;
    shell.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("printf '%s\\n' ") + QString::fromStdString(line)});
    if (!shell.waitForFinished(30000) || shell.exitCode() != 0) {
        throw std::runtime_error("the shell failed");
    }
    return QString::fromUtf8(shell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST(FrameCommand, EveryWordReachesTheProgramAsItIs) {
    const QTemporaryDir dir;
    const std::string marker = QDir(dir.path()).filePath("ran").toStdString();
    const std::vector<std::string> words{"/opt/my apps/ombrix-frame",
                                         "it's",
                                         "a\"b",
                                         "$(touch " + marker + ")",
                                         "`touch " + marker + "`",
                                         "~",
                                         "*",
                                         "a;b|c&d>e",
                                         "--output",
                                         "été 2024.png",
                                         "tab\there",
                                         "\\n"};
    const QStringList shown = throughShell(sensor::shellLine(words));
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(words.size())) << shown.join('|').toStdString();
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(shown[static_cast<qsizetype>(i)].toStdString(), words[i]);
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(marker))) << "a word ran a command";
    // Plain words stay plain, so the line reads as one would type it.
    EXPECT_EQ(sensor::shellLine({"ombrix-frame", "--gain", "0.50", "--displacements", "-3,4"}),
              "ombrix-frame --gain 0.50 --displacements -3,4");
}

// The copied line, run as it is (the exporter found through PATH), writes the very
// picture on screen.
TEST(FrameCommand, TheCopiedCommandDrawsThePictureShown) {
    Window window;
    window.slider("TrackBar1")->setValue(9);
    app::WavefrontWindow* tool = openWavefrontWindow(window.form());
    part<QComboBox>(tool, "Mode")->setCurrentIndex(6);  // turbulence
    part<QCheckBox>(tool, "Loop")->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
    }
    ASSERT_EQ(window.form().frameRequest().frame, 2);
    QGuiApplication::clipboard()->clear();
    window.find<QMenu>("PictureMenu")->actions().at(3)->trigger();
    const QString line = QGuiApplication::clipboard()->text();
    EXPECT_EQ(line, window.form().frameCommand());
    EXPECT_TRUE(line.endsWith(" --output ombrix.png")) << line.toStdString();

    const QTemporaryDir dir;
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("PATH=\"$0:$PATH\" ") + line,
                 QFileInfo(QStringLiteral(OMBRIX_FRAME_PATH)).absolutePath()});
    ASSERT_TRUE(shell.waitForFinished(60000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    const QImage written(QDir(dir.path()).filePath(QStringLiteral("ombrix.png")));
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32),
              window.picture()->image().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace app_test
