// The loop's rejection in the tool window: the plot of |E(ν)| for the gain and delay
// of the frame shown, and on a drifting sinusoid the measured point and its readout.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

#include "app/rejection_plot.h"
#include "raster/raster_canvas.h"
#include "sensor/rejection.h"
#include "sensor/run.h"
#include "window_support.h"

namespace app_test {
namespace {

// A sinusoid of amplitude 20 and period 240 on 32 lenslets without noise, drifting
// `wind` rows per frame under a loop of gain 0,50.
struct SinusoidLoop {
    Window window;
    app::WavefrontWindow* tool;

    explicit SinusoidLoop(int wind) : tool(openWavefrontWindow(window.form())) {
        window.slider("TrackBar1")->setValue(32);
        window.slider("TrackBar2")->setValue(0);
        auto* mode = part<QComboBox>(tool, "Mode");
        mode->setCurrentIndex(mode->findData(static_cast<int>(sensor::WavefrontMode::Sinusoid)));
        part<QSlider>(tool, "Amplitude")->setValue(20);
        part<QSlider>(tool, "Period")->setValue(240);
        part<QSlider>(tool, "Wind")->setValue(wind);
        part<QCheckBox>(tool, "Loop")->setChecked(true);
    }
    void steps(int count) {
        for (int k = 0; k < count; ++k) {
            QTest::mouseClick(window.button("Button1"), Qt::LeftButton);
        }
    }
    QString text(const char* name) { return part<QLabel>(tool, name)->text(); }
    const sensor::FrameRequest& request() { return window.form().frameRequest(); }
    // The run as the request alone gives it: its frame's loop and its history.
    sensor::Run run() {
        sensor::Run run;
        run.open(request());
        return run;
    }
};

// The number after `prefix` in a label, read back with a decimal point.
double numberIn(const QString& text, const QString& prefix) {
    EXPECT_TRUE(text.startsWith(prefix)) << text.toStdString();
    return text.mid(prefix.size()).section(' ', 0, 0).replace(',', '.').toDouble();
}

// The plot is the core's drawing of the loop, with the point when there is one.
void expectPlotOf(SinusoidLoop& w, const sensor::LoopOptions& loop,
                  const std::optional<sensor::RejectionPoint>& point) {
    raster::Raster plot(app::RejectionPlot::kWidth, app::RejectionPlot::kHeight);
    raster::RasterCanvas canvas(plot);
    sensor::drawRejectionPlot(canvas, loop, point, app::RejectionPlot::kWidth,
                              app::RejectionPlot::kHeight);
    EXPECT_TRUE(sameRaster(*part<app::Picture>(w.tool, "RejectionPicture")->raster(), plot));
}

// Wind 16 on a period of 240 is ν = 1/15 cycle per frame, where the theory leaves
// |E| = 0,717 at L = 1 (sensor's rejection test); after 300 frames the ratio of the
// last 100 frames' RMS is the core's, within 1 % of the theory there (its run gave
// 0,715). |E| = 1 at arccos(0,75) / 2π = 0,115.
TEST(LoopRejection, TheMeasuredPointAndReadoutAreTheCoresOnADriftingSinusoid) {
    SinusoidLoop w(16);
    EXPECT_TRUE(part<QWidget>(w.tool, "RejectionArea")->isVisibleTo(w.tool));
    w.steps(301);
    ASSERT_EQ(w.request().frame, 300);
    sensor::Run run = w.run();
    const std::optional<double> measured = sensor::measuredRejection(run.history());
    ASSERT_TRUE(measured.has_value());
    EXPECT_NEAR(*measured, 0.717, 0.01 * 0.717);

    EXPECT_EQ(w.text("DisturbanceLabel"), "Sinusoïde qui dérive : ν = 0,067 cycle par image");
    EXPECT_EQ(w.text("TheoryRejectionLabel"), "Théorie |E(ν)| : 0,717");
    EXPECT_NEAR(numberIn(w.text("MeasuredRejectionLabel"), "Rejet mesuré sur 100 images : "),
                *measured, 0.0005 + 1e-12);
    EXPECT_EQ(w.text("UnityLabel"),
              "|E| = 1 à ν = 0,115 cycle par image : au-delà, la boucle amplifie.");
    EXPECT_EQ(w.text("RejectionCurveLegend"), "— |E(ν)|, g = 0,50, L = 1");
    const sensor::LoopOptions loop{true, 50, 1};
    expectPlotOf(w, loop, sensor::RejectionPoint{1.0 / 15, *measured});

    // A delay of 2 goes on from the next frame: the curve is then L = 2's, and the
    // point waits until the last 100 frames are all of that loop.
    part<QComboBox>(w.tool, "Delay")->setCurrentIndex(1);
    EXPECT_EQ(w.text("TheoryRejectionLabel"), "Théorie |E(ν)| : 0,717") << "the frame shown's";
    w.steps(1);
    EXPECT_EQ(w.text("TheoryRejectionLabel"), "Théorie |E(ν)| : 0,984");
    EXPECT_EQ(w.text("MeasuredRejectionLabel"), "Rejet mesuré sur 100 images : —");
    EXPECT_EQ(w.text("RejectionCurveLegend"), "— |E(ν)|, g = 0,50, L = 2");
    expectPlotOf(w, {true, 50, 2}, std::nullopt);
    w.steps(98);  // frames 300 to 399: the change at 301 inside them
    EXPECT_EQ(w.text("MeasuredRejectionLabel"), "Rejet mesuré sur 100 images : —");
    w.steps(1);  // frames 301 to 400, every one of L = 2
    run = w.run();
    const std::optional<double> after = sensor::measuredRejection(run.history());
    ASSERT_TRUE(after.has_value()) << "100 frames of L = 2";
    EXPECT_NEAR(numberIn(w.text("MeasuredRejectionLabel"), "Rejet mesuré sur 100 images : "),
                *after, 0.0005 + 1e-12);
    expectPlotOf(w, {true, 50, 2}, sensor::RejectionPoint{1.0 / 15, *after});
}

// Above |E| = 1 the readout says the loop amplifies: wind 24 at L = 2 is ν = 0,1,
// where |E| = 1,701, above its crossing of 1 at 0,0675; the curve's peak, 2,197, sets
// the axis's top at 5.
TEST(LoopRejection, AmplificationIsSaid) {
    SinusoidLoop w(24);
    part<QComboBox>(w.tool, "Delay")->setCurrentIndex(1);
    w.steps(1);
    EXPECT_EQ(w.text("DisturbanceLabel"), "Sinusoïde qui dérive : ν = 0,100 cycle par image");
    EXPECT_EQ(w.text("TheoryRejectionLabel"), "Théorie |E(ν)| : 1,701 (amplifié)");
    EXPECT_NEAR(numberIn(w.text("UnityLabel"), "|E| = 1 à ν = "),
                *sensor::unityFrequency({true, 50, 2}), 0.0005 + 1e-12);
    QStringList ticks;
    for (QLabel* tick : w.tool->findChildren<QLabel*>("RejectionTick")) {
        if (tick->isVisibleTo(w.tool)) {
            ticks << tick->text();
        }
    }
    EXPECT_EQ(ticks, QStringList({"0", "1", "2", "3", "4", "5"}));
    expectPlotOf(w, {true, 50, 2}, std::nullopt);
}

// Without a drifting sinusoid there is no point, only the curve and where it
// crosses 1; at g = 0 it never does. An open loop hides the plot.
TEST(LoopRejection, OtherModesShowTheCurveAlone) {
    SinusoidLoop w(0);  // a still sinusoid: no disturbance frequency
    w.steps(3);
    EXPECT_EQ(w.text("DisturbanceLabel"),
              "Le point mesuré vient d'une sinusoïde qui dérive : mode Sinusoïde, vent non nul.");
    EXPECT_FALSE(part<QWidget>(w.tool, "MeasuredRejectionLabel")->isVisibleTo(w.tool));
    expectPlotOf(w, {true, 50, 1}, std::nullopt);
    part<QSlider>(w.tool, "Gain")->setValue(0);
    w.steps(1);
    EXPECT_EQ(w.text("UnityLabel"), "Gain nul : |E| = 1 à toute fréquence, rien n'est corrigé.");
    expectPlotOf(w, {true, 0, 1}, std::nullopt);
    part<QCheckBox>(w.tool, "Loop")->setChecked(false);
    EXPECT_FALSE(part<QWidget>(w.tool, "RejectionArea")->isVisibleTo(w.tool));
}

}  // namespace
}  // namespace app_test
