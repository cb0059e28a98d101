// The closed loop in the "Front d'onde" tool window: its controls, stepping the loop
// with "Lancer Image" and the animation, its figures and its strip chart.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <functional>

#include "app/tilt_chart.h"
#include "raster/raster_canvas.h"
#include "sensor/description.h"
#include "sensor/run.h"
#include "sensor/strip_chart.h"
#include "window_support.h"

namespace app_test {
namespace {

QString accessibleName(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

QString text(app::WavefrontWindow* tool, const char* label) {
    return part<QLabel>(tool, label)->text();
}

// A window with its tool window open, N = 3 and no noise: every frame is known.
struct LoopWindow {
    Window window;
    app::WavefrontWindow* tool;

    LoopWindow() : tool(openWavefrontWindow(window.form())) {
        window.slider("TrackBar2")->setValue(0);
    }
    void mode(int index) { part<QComboBox>(tool, "Mode")->setCurrentIndex(index); }
    void closeLoop() { part<QCheckBox>(tool, "Loop")->setChecked(true); }
    void click(const char* name) {
        QTest::mouseClick(part<QPushButton>(tool, name), Qt::LeftButton);
    }
    void step() { QTest::mouseClick(window.button("Button1"), Qt::LeftButton); }
    const sensor::FrameRequest& request() { return window.form().frameRequest(); }
    const raster::Raster& picture() { return *window.picture()->raster(); }
};

TEST(LoopControls, TheNewControlsTheirRangesStartingValuesAndNames) {
    LoopWindow w;
    struct Slider {
        const char* name;
        QString accessibleName;
        int minimum, maximum, value;
        const char* label;
        QString text;
    };
    // The gain moves by 0,05 from 0,00 to 2,50: 50 steps, 10 at start.
    for (const Slider& s : {Slider{"Exaggeration", "Exagération : x1", 1, 10, 1,
                                   "ExaggerationLabel", "Exagération : x1"},
                            Slider{"Gain", "Gain : 0,50", 0, 50, 10, "GainLabel", "Gain : 0,50"}}) {
        auto* slider = part<QSlider>(w.tool, s.name);
        EXPECT_EQ(accessibleName(slider), s.accessibleName) << s.name;
        EXPECT_EQ(slider->minimum(), s.minimum) << s.name;
        EXPECT_EQ(slider->maximum(), s.maximum) << s.name;
        EXPECT_EQ(slider->value(), s.value) << s.name;
        EXPECT_EQ(text(w.tool, s.label), s.text) << s.name;
    }
    auto* loop = part<QCheckBox>(w.tool, "Loop");
    EXPECT_EQ(loop->text(), "Boucle fermée");
    EXPECT_EQ(accessibleName(loop), "Boucle fermée");
    EXPECT_FALSE(loop->isChecked());
    auto* delay = part<QComboBox>(w.tool, "Delay");
    // A combo box's accessible name on Linux is its current item; its label comes
    // through the buddy relation.
    EXPECT_EQ(delay->accessibleName(), "Retard");
    EXPECT_EQ(text(w.tool, "DelayLabel"), "Retard :");
    EXPECT_EQ(part<QLabel>(w.tool, "DelayLabel")->buddy(), delay);
    ASSERT_EQ(delay->count(), 2);
    EXPECT_EQ(delay->itemText(0), "1 image");
    EXPECT_EQ(delay->itemText(1), "2 images");
    EXPECT_EQ(delay->currentIndex(), 0);
    for (const auto& [name, caption] :
         {std::pair{"FlatMirror", "Miroir à plat"}, std::pair{"NewScreen", "Nouvel écran"}}) {
        auto* button = part<QPushButton>(w.tool, name);
        EXPECT_EQ(button->text(), caption);
        EXPECT_EQ(accessibleName(button), caption);
    }
    EXPECT_FALSE(accessibleName(part<app::Picture>(w.tool, "Chart")).isEmpty());

    struct Gain {
        int position;
        QString label;
        std::int32_t hundredths;
    };
    for (const Gain& g : {Gain{0, "Gain : 0,00", 0}, Gain{1, "Gain : 0,05", 5},
                          Gain{19, "Gain : 0,95", 95}, Gain{50, "Gain : 2,50", 250}}) {
        part<QSlider>(w.tool, "Gain")->setValue(g.position);
        EXPECT_EQ(text(w.tool, "GainLabel"), g.label);
        EXPECT_EQ(w.tool->loop().gain, g.hundredths);
    }
}

// Each mode brings its own exaggeration, whatever the slider was moved to; the loop
// and its settings apply only where there is a wavefront, and the gain, the delay
// and "Miroir à plat" only once the loop is closed.
TEST(LoopControls, EachModeSetsItsExaggerationAndTheLoopOnlyWhereThereIsAWavefront) {
    LoopWindow w;
    auto* exaggeration = part<QSlider>(w.tool, "Exaggeration");
    auto* loop = part<QCheckBox>(w.tool, "Loop");
    struct Case {
        int mode;
        int exaggeration;
        bool wavefront;
    };
    for (const Case& c : {Case{6, 3, true}, Case{4, 2, true}, Case{0, 1, false}, Case{1, 1, true},
                          Case{2, 1, true}, Case{3, 1, true}, Case{5, 2, true}}) {
        exaggeration->setValue(7);
        loop->setChecked(c.wavefront);
        w.mode(c.mode);
        const std::string name = "mode " + std::to_string(c.mode);
        EXPECT_EQ(exaggeration->value(), c.exaggeration) << name;
        EXPECT_EQ(text(w.tool, "ExaggerationLabel"),
                  QStringLiteral("Exagération : x%1").arg(c.exaggeration))
            << name;
        EXPECT_EQ(exaggeration->isEnabled(), c.wavefront) << name;
        EXPECT_EQ(loop->isEnabled(), c.wavefront) << name;
        for (const char* control : {"Gain", "Delay", "FlatMirror"}) {
            EXPECT_EQ(part<QWidget>(w.tool, control)->isEnabled(), c.wavefront) << name << control;
        }
        loop->setChecked(false);
        for (const char* control : {"Gain", "Delay", "FlatMirror"}) {
            EXPECT_FALSE(part<QWidget>(w.tool, control)->isEnabled()) << name << control;
        }
    }
    // Into the random mode with the loop closed: it opens, and stays so.
    w.mode(2);
    loop->setChecked(true);
    w.mode(0);
    EXPECT_FALSE(loop->isChecked());
    EXPECT_FALSE(sensor::loopCloses(w.request()));
    w.step();
    w.step();
    EXPECT_EQ(w.request().frame, 0) << "random frames do not follow one another";
    EXPECT_EQ(w.window.frames(), 2) << "each takes a fresh seed";
}

// "Lancer Image" and the animation's ticks each take the loop one step further: the
// same seed, the next frame, drawn as a fresh maker draws that frame.
TEST(LoopStepping, EachClickOrTickIsTheNextFrameOfTheSameLoop) {
    LoopWindow w;
    w.mode(6);  // Turbulence
    w.closeLoop();
    for (int k = 0; k <= 4; ++k) {
        if (k < 3) {
            w.step();
        } else {
            emit w.window.timer()->timeout();
        }
        ASSERT_EQ(w.request().frame, k);
        EXPECT_EQ(w.request().seed, w.window.seeds().last());
        EXPECT_TRUE(sensor::loopCloses(w.request()));
        EXPECT_TRUE(sameRaster(w.picture(), frameOf(w.request()))) << "frame " << k;
        EXPECT_EQ(text(w.tool, "FrameLabel"), QStringLiteral("Image n° %1").arg(k));
    }
    EXPECT_EQ(w.window.frames(), 1) << "one seed for the whole loop";
    EXPECT_EQ(w.window.picture()->accessibleDescription(),
              QString::fromStdString(sensor::describeFrame(sensor::FrameMaker().make(w.request()),
                                                           sensor::Language::French)));

    // Another lenslet count is another loop: it starts again from a flat mirror.
    w.window.slider("TrackBar1")->setValue(8);
    w.step();
    EXPECT_EQ(w.request().frame, 0);
    EXPECT_EQ(w.request().settings.lenslets, 8);
    EXPECT_EQ(w.request().seed, w.window.seeds().last());
    EXPECT_TRUE(sameRaster(w.picture(), frameOf(w.request())));
}

// The figures against numbers worked out by hand. N = 3, no noise: lenslets of
// s = 160 rows, f = 380 px, 481 sensed rows. A tilt of A = 10 rises 1/24 px per
// row, which the sensor sees as r = 380 / 24 = 15.833 px of spot displacement
// and measures as d = round(r). A residual of r px per lenslet is a ramp of r / 380
// px per row; a ramp's RMS over 481 rows is its slope x sqrt((481^2 - 1) / 12) =
// 138.85 rows, twice that in radians: RMS = r x 0.73080 rad.
// With a gain of 0.5 the mirror takes d / 2 more each frame, after a delay of one
// or two frames (with two, it holds still until frame 0's measure arrives):
//   delay 1: r = 15.833, 7.833 (d 16), 3.833 (d 8), 1.833 (d 4):
//            11.571, 5.725, 2.801, 1.340 rad.
//   delay 2: r = 15.833, 15.833 (nothing yet), 7.833 (d 16 of frame 0),
//            -0.167 (d 16 of frame 1): 11.571, 11.571, 5.725, 0.122 rad.
// The Strehl ratio of a ramp of a rad per row over n rows is
// (sin(n a / 2) / (n sin(a / 2)))^2, Marechal's exp(-RMS^2): at frame 3,
//   delay 1: a = 2 x 1.833 / 380: 0.0994, exp(-1.340^2) = 0.166;
//   delay 2: a = 2 x 0.167 / 380: 0.9853, exp(-0.122^2) = 0.9853.
// The incoming tilt never changes: 11.57 rad at every frame.
TEST(LoopFigures, TheResidualFallsAsWorkedOutByHand) {
    struct Case {
        int delayIndex;
        QStringList residuals;  // frames 1 to 3
        QString strehl;         // at frame 3
    };
    for (const Case& c : {Case{0, {"5,72", "2,80", "1,34"}, "0,10 (Maréchal étendu 0,17)"},
                          Case{1, {"11,57", "5,72", "0,12"}, "0,99 (Maréchal étendu 0,99)"}}) {
        LoopWindow w;
        w.mode(2);  // Basculement, A = 10
        w.closeLoop();
        part<QComboBox>(w.tool, "Delay")->setCurrentIndex(c.delayIndex);
        w.step();
        EXPECT_EQ(text(w.tool, "ResidualLabel"), "Résidu RMS : 11,57 rad");
        for (int k = 1; k <= 3; ++k) {
            w.step();
            EXPECT_EQ(text(w.tool, "ResidualLabel"), "Résidu RMS : " + c.residuals[k - 1] + " rad")
                << "delay " << c.delayIndex + 1 << ", frame " << k;
            EXPECT_EQ(text(w.tool, "IncomingLabel"), "Front d'onde incident RMS : 11,57 rad");
        }
        EXPECT_EQ(text(w.tool, "StrehlLabel"), "Rapport de Strehl : " + c.strehl);
    }
}

// A tilt of A = 60 at the gain's top, 2.5: W rises 2 x 60 x 160 / 480 = 40 px over
// each lenslet, so frame 0 measures d = 380 x 40 / 160 = 95 px on each, rebuilt as
// edges 0, 40, 80, 120 px less their mean 60; times 2.5 the outer two (-150, 150)
// pass the 120 px stroke and stay at its end: two clamped for frame 1.
TEST(LoopFigures, ClampedActuatorsAreCountedOnlyWhenThereAreAny) {
    LoopWindow w;
    w.mode(2);
    part<QSlider>(w.tool, "Amplitude")->setValue(60);
    part<QSlider>(w.tool, "Gain")->setValue(50);
    w.closeLoop();
    w.step();
    EXPECT_EQ(text(w.tool, "ClampedLabel"), "") << "frame 0: a flat mirror";
    w.step();
    EXPECT_EQ(text(w.tool, "ClampedLabel"), "Actionneurs en butée : 2");
}

// Each control's effect on the frame on screen after three steps of a closed loop:
// a new scene restarts the same loop (same seed, frame 0, the chart started again);
// a new gain or delay goes on from the frame shown (the next frame takes it, the
// chart keeps its frames); the exaggeration only redraws; "Nouvel écran" takes a new
// seed. The rule itself is the core's (sensor/run.h), tested there.
TEST(LoopStepping, EachChangeRestartsTheLoopGoesOnOrOnlyRedraws) {
    struct Case {
        const char* change;
        std::function<void(LoopWindow&)> act;
        std::int64_t frame;
        bool newSeed;
        std::size_t chartPoints;
    };
    const Case cases[] = {
        {"gain", [](LoopWindow& w) { part<QSlider>(w.tool, "Gain")->setValue(12); }, 3, false, 4},
        {"delay", [](LoopWindow& w) { part<QComboBox>(w.tool, "Delay")->setCurrentIndex(1); }, 3,
         false, 4},
        {"wind", [](LoopWindow& w) { part<QSlider>(w.tool, "Wind")->setValue(9); }, 0, false, 1},
        {"open loop", [](LoopWindow& w) { part<QCheckBox>(w.tool, "Loop")->setChecked(false); }, 0,
         false, 1},
        {"Miroir à plat", [](LoopWindow& w) { w.click("FlatMirror"); }, 0, false, 1},
        {"Nouvel écran", [](LoopWindow& w) { w.click("NewScreen"); }, 0, true, 1},
        {"exaggeration", [](LoopWindow& w) { part<QSlider>(w.tool, "Exaggeration")->setValue(5); },
         3, false, 4},
    };
    for (const Case& c : cases) {
        LoopWindow w;
        w.mode(6);
        w.closeLoop();
        for (int k = 0; k < 4; ++k) {
            w.step();
        }
        const std::uint32_t seed = w.request().seed;
        c.act(w);
        EXPECT_EQ(w.request().frame, c.frame) << c.change;
        EXPECT_EQ(w.request().seed != seed, c.newSeed) << c.change;
        EXPECT_EQ(w.request().seed, w.window.seeds().last()) << c.change;
        EXPECT_TRUE(sameRaster(w.picture(), frameOf(w.request()))) << c.change;

        // The chart now holds frames 0 to `frame` of the request on screen.
        sensor::StripChart expected;
        sensor::FrameRequest request = w.request();
        for (request.frame = 0; request.frame <= w.request().frame; ++request.frame) {
            expected.add(sensor::FrameMaker().make(request));
        }
        ASSERT_EQ(expected.points().size(), c.chartPoints) << c.change;
        raster::Raster chart(200, 120);
        raster::RasterCanvas canvas(chart);
        sensor::drawStripChart(canvas, expected, 200, 120);
        EXPECT_TRUE(sameRaster(*part<app::Picture>(w.tool, "Chart")->raster(), chart)) << c.change;
    }
}

// The chart is drawn by the core from the frames shown, and its tick labels are the
// axis's values, each level with its grid line.
TEST(LoopChart, TheChartIsTheCoresDrawingOfTheFramesShownWithItsTicksBeside) {
    LoopWindow w;
    w.mode(6);
    w.closeLoop();
    sensor::StripChart expected;
    for (int k = 0; k < 12; ++k) {
        w.step();
        expected.add(sensor::FrameMaker().make(w.request()));
    }
    raster::Raster chart(200, 120);
    raster::RasterCanvas canvas(chart);
    const sensor::ChartAxis axis = sensor::drawStripChart(canvas, expected, 200, 120);
    auto* shown = part<app::Picture>(w.tool, "Chart");
    ASSERT_TRUE(sameRaster(*shown->raster(), chart));

    QList<QLabel*> ticks;
    for (QLabel* label : w.tool->findChildren<QLabel*>("ChartTick")) {
        if (label->isVisibleTo(w.tool)) {
            ticks.append(label);
        }
    }
    ASSERT_EQ(static_cast<std::size_t>(ticks.size()), axis.ticks.size());
    ASSERT_GE(ticks.size(), 3);
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const sensor::ChartAxis::Tick& tick = axis.ticks[static_cast<std::size_t>(i)];
        QString value = ticks[i]->text();
        EXPECT_FALSE(value.contains('.')) << "a decimal comma";
        EXPECT_DOUBLE_EQ(value.replace(',', '.').toDouble(), tick.value);
        const int centre = ticks[i]->mapTo(w.tool, ticks[i]->rect().center()).y();
        const int row = shown->mapTo(w.tool, QPoint(0, tick.row)).y();
        EXPECT_LE(std::abs(centre - row), 1) << "tick " << tick.value;
    }
    for (const auto& [name, caption] :
         {std::pair{"ChartValueTitle", "RMS (rad)"}, std::pair{"ChartFrameTitle", "images"},
          std::pair{"IncomingLegend", "— front d'onde incident"},
          std::pair{"ResidualLegend", "— résidu"}}) {
        EXPECT_EQ(text(w.tool, name), caption);
    }
}

// The tilt chart is the core's drawing of the run's history, in the strip chart's
// columns: a gain raised while the loop runs marks its frame in grey on both charts.
// Its numbers are the axis's, each level with its line, and its legend names the
// trace and the marks.
TEST(LoopChart, TheTiltChartIsTheCoresDrawingOfTheRunsHistoryWithItsChanges) {
    LoopWindow w;
    w.mode(6);
    w.closeLoop();
    for (int k = 0; k < 8; ++k) {
        w.step();
    }
    part<QSlider>(w.tool, "Gain")->setValue(30);  // 1,50 from frame 8 on
    for (int k = 0; k < 4; ++k) {
        w.step();
    }
    sensor::Run run;
    run.open(w.request());
    ASSERT_EQ(run.history().points().size(), 12u);
    EXPECT_TRUE(run.history().points()[8].changed);
    raster::Raster tilt(200, app::TiltChart::kHeight);
    raster::RasterCanvas tiltCanvas(tilt);
    const sensor::ChartAxis axis =
        sensor::drawTiltChart(tiltCanvas, run.history(), 200, app::TiltChart::kHeight);
    auto* shown = part<app::Picture>(w.tool, "TiltPlot");
    EXPECT_TRUE(sameRaster(*shown->raster(), tilt));
    raster::Raster rms(200, 120);
    raster::RasterCanvas rmsCanvas(rms);
    sensor::drawStripChart(rmsCanvas, run.history(), 200, 120);
    EXPECT_TRUE(sameRaster(*part<app::Picture>(w.tool, "Chart")->raster(), rms));
    // The mark is the charts' grey, in the change's column of both: one column per
    // frame, the newest (11) at the right edge.
    const int column = 199 - (11 - 8);
    EXPECT_EQ(tilt.pixel(column, 1), sensor::kChangeMark);
    EXPECT_EQ(rms.pixel(column, 1), sensor::kChangeMark);

    QList<QLabel*> ticks;
    for (QLabel* label : w.tool->findChildren<QLabel*>("TiltTick")) {
        if (label->isVisibleTo(w.tool)) {
            ticks.append(label);
        }
    }
    ASSERT_EQ(static_cast<std::size_t>(ticks.size()), axis.ticks.size());
    ASSERT_EQ(ticks.size(), 3) << "-top, 0 and top";
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const sensor::ChartAxis::Tick& tick = axis.ticks[static_cast<std::size_t>(i)];
        EXPECT_DOUBLE_EQ(ticks[i]->text().replace(',', '.').toDouble(), tick.value);
        const int centre = ticks[i]->mapTo(w.tool, ticks[i]->rect().center()).y();
        const int row = shown->mapTo(w.tool, QPoint(0, tick.row)).y();
        EXPECT_LE(std::abs(centre - row), 1) << "tick " << tick.value;
    }
    EXPECT_EQ(text(w.tool, "TiltTitle"), "bascule (rad)");
    EXPECT_EQ(text(w.tool, "TiltLegend"), "— bascule du résidu, signée");
    EXPECT_EQ(text(w.tool, "ChangeLegend"), "| changement de gain ou de retard");
    EXPECT_TRUE(shown->accessibleDescription().contains("Changements de gain ou de retard : 1."))
        << shown->accessibleDescription().toStdString();
}

}  // namespace
}  // namespace app_test
