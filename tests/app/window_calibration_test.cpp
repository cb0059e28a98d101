// The mirror's calibration in the tool window: "Calibrer" shows its steps in turn,
// then the run's frame; the interaction matrix and the singular values are the core's
// pictures of the run's mirror's calibration, shown once one is measured.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "app/calibration_pictures.h"
#include "raster/raster_canvas.h"
#include "sensor/calibration.h"
#include "sensor/calibration_plot.h"
#include "window_support.h"

namespace app_test {
namespace {

// A tilt on 4 lenslets with the uniform noise of 20, the mirror slipped by 0,35 of
// the pitch: a calibration of 2 (4 + 1) = 10 steps.
struct CalibrationWindow {
    Window window;
    app::WavefrontWindow* tool;

    CalibrationWindow() : tool(openWavefrontWindow(window.form())) {
        window.slider("TrackBar1")->setValue(4);
        window.slider("TrackBar2")->setValue(20);
        auto* mode = part<QComboBox>(tool, "Mode");
        mode->setCurrentIndex(mode->findData(static_cast<int>(sensor::WavefrontMode::Tilt)));
        part<QSlider>(tool, "Misregistration")->setValue(7);
    }
    void step() { QTest::mouseClick(window.button("Button1"), Qt::LeftButton); }
    void calibrate() { QTest::mouseClick(part<QPushButton>(tool, "Calibrate"), Qt::LeftButton); }
    QString text(const char* name) { return part<QLabel>(tool, name)->text(); }
    bool picturesShown() { return part<QWidget>(tool, "CalibrationPictures")->isVisibleTo(tool); }
    const sensor::FrameRequest& request() { return window.form().frameRequest(); }
    const raster::Raster& picture() { return *window.picture()->raster(); }
};

// The matrix and the singular values are the core's drawings of a fresh
// calibration of the request's mirror, the cut after `modes`; the condition number
// and the matrix's scale are written beside them.
void expectPicturesOf(CalibrationWindow& w, std::int32_t modes) {
    const sensor::Calibration calibration = sensor::calibrate(w.request());
    using app::CalibrationPictures;
    raster::Raster matrix(CalibrationPictures::kMatrixSide, CalibrationPictures::kMatrixSide);
    raster::RasterCanvas matrixCanvas(matrix);
    const double scale =
        sensor::drawInteractionMatrix(matrixCanvas, calibration, CalibrationPictures::kMatrixSide,
                                      CalibrationPictures::kMatrixSide);
    EXPECT_TRUE(sameRaster(*part<app::Picture>(w.tool, "InteractionMatrix")->raster(), matrix));
    raster::Raster values(CalibrationPictures::kValuesWidth, CalibrationPictures::kValuesHeight);
    raster::RasterCanvas valuesCanvas(values);
    const sensor::SingularAxis axis = sensor::drawSingularValues(
        valuesCanvas, calibration, modes, CalibrationPictures::kValuesWidth,
        CalibrationPictures::kValuesHeight);
    EXPECT_TRUE(sameRaster(*part<app::Picture>(w.tool, "SingularValues")->raster(), values));

    QString condition = w.text("ConditionLabel");
    ASSERT_TRUE(condition.startsWith("Conditionnement : ")) << condition.toStdString();
    EXPECT_NEAR(condition.remove("Conditionnement : ").replace(',', '.').toDouble(),
                calibration.conditionNumber(), 0.005 + 1e-12);
    EXPECT_EQ(w.text("MatrixScale"),
              QStringLiteral("Pleine couleur : ±%1 px par px de poussée.").arg(scale));
    QStringList ticks;
    for (QLabel* tick : w.tool->findChildren<QLabel*>("SingularTick")) {
        if (tick->isVisibleTo(w.tool)) {
            ticks << tick->text().replace(',', '.');
        }
    }
    ASSERT_EQ(static_cast<std::size_t>(ticks.size()), axis.ticks.size());
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
        EXPECT_DOUBLE_EQ(ticks[static_cast<qsizetype>(i)].toDouble(), axis.ticks[i].value);
    }
    EXPECT_EQ(part<QWidget>(w.tool, "ModesCutLegend")->isVisibleTo(w.tool), modes < 4);
}

// "Calibrer" shows step 0 at once; each "Lancer Image" the next, actuator t / 2
// pushed (t even) or pulled, each the core's calibration frame; after the last the
// run's own frame again, its number where it was.
TEST(MirrorCalibration, CalibrerShowsEachStepInTurnThenTheRunsFrame) {
    CalibrationWindow w;
    w.step();
    w.step();
    const sensor::FrameRequest own = w.request();
    ASSERT_EQ(own.frame, 1);
    EXPECT_FALSE(w.picturesShown()) << "no calibration measured yet";
    EXPECT_EQ(w.text("CalibrationStepLabel"), "");
    w.calibrate();
    for (int t = 0; t < 10; ++t) {
        ASSERT_EQ(w.request().calibrationStep, t);
        EXPECT_TRUE(sameRaster(w.picture(), frameOf(w.request()))) << "step " << t;
        EXPECT_EQ(w.text("CalibrationStepLabel"),
                  QStringLiteral("Étape %1 sur 10 : actionneur %2 %3")
                      .arg(t)
                      .arg(t / 2)
                      .arg(t % 2 == 0 ? "poussé" : "tiré"));
        EXPECT_TRUE(w.picturesShown());
        w.step();
    }
    EXPECT_FALSE(w.request().calibrationStep);
    EXPECT_EQ(w.request().frame, own.frame);
    EXPECT_TRUE(sameRaster(w.picture(), frameOf(own)));
    EXPECT_EQ(w.text("CalibrationStepLabel"), "");
    EXPECT_TRUE(w.picturesShown()) << "the run's mirror keeps its calibration";
    expectPicturesOf(w, 4);  // the ideal reconstructor: no cut
    w.step();
    EXPECT_EQ(w.request().frame, own.frame + 1);
}

// Each step's frame is the one the core's calibration measured: its spots moved by
// the pushed actuator alone, the very displacements of that step.
TEST(MirrorCalibration, EachStepShowsTheDisplacementsTheCalibrationMeasured) {
    CalibrationWindow w;
    w.step();
    w.calibrate();
    const sensor::Calibration calibration = sensor::calibrate(w.request());
    for (int t = 0; t < 10; ++t) {
        const sensor::FrameNumbers frame = sensor::FrameMaker().make(w.request());
        ASSERT_TRUE(frame.pushed.has_value());
        EXPECT_EQ(frame.pushed->actuator, t / 2);
        std::vector<double> shown;
        for (const sensor::LensletNumbers& lenslet : frame.lenslets) {
            shown.push_back(lenslet.measured());
        }
        EXPECT_EQ(shown, calibration.steps[static_cast<std::size_t>(t)].displacements)
            << "step " << t;
        w.step();
    }
}

// Another mirror has no calibration until it is measured again; the measured
// reconstructor measures it for the loop, the cut after the modes it keeps; before
// any frame "Calibrer" starts the run it calibrates.
TEST(MirrorCalibration, ThePicturesFollowTheRunsMirror) {
    CalibrationWindow w;
    w.calibrate();
    EXPECT_EQ(w.window.frames(), 1) << "a run started to calibrate";
    EXPECT_EQ(w.request().calibrationStep, 0);
    EXPECT_TRUE(w.picturesShown());
    expectPicturesOf(w, 4);

    part<QSlider>(w.tool, "Misregistration")->setValue(-4);
    EXPECT_FALSE(w.picturesShown()) << "another mirror";
    EXPECT_EQ(w.request().calibration.misregistration, -20);
    part<QCheckBox>(w.tool, "Loop")->setChecked(true);
    auto* reconstructor = part<QComboBox>(w.tool, "Reconstructor");
    reconstructor->setCurrentIndex(
        reconstructor->findData(static_cast<int>(sensor::Reconstructor::Measured)));
    part<QSlider>(w.tool, "Modes")->setValue(2);
    EXPECT_TRUE(w.picturesShown()) << "the loop measured it";
    expectPicturesOf(w, 2);
    EXPECT_EQ(w.text("ModesCutLegend"), "| coupure après 2 modes");
    // Steps go on through the calibration shown, then the loop runs.
    for (int t = 1; t <= 10; ++t) {
        w.step();
    }
    EXPECT_FALSE(w.request().calibrationStep);
    w.step();
    EXPECT_TRUE(sameRaster(w.picture(), frameOf(w.request())));
    expectPicturesOf(w, 2);
}

}  // namespace
}  // namespace app_test
