// The tool window's controls against the core's table of settings: where each is
// enabled and each part shown, the new controls' ranges, labels and names, and what
// moving one does to the run's request and its picture.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <string>
#include <string_view>

#include "sensor/setting_words.h"
#include "window_support.h"

namespace app_test {
namespace {

QAccessibleInterface* accessible(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// A window with its tool window open, N lenslets and no noise.
struct ToolWindow {
    Window window;
    app::WavefrontWindow* tool;

    explicit ToolWindow(int lenslets = 5) : tool(openWavefrontWindow(window.form())) {
        window.slider("TrackBar1")->setValue(lenslets);
        window.slider("TrackBar2")->setValue(0);
    }
    void choose(const char* name, int data) {
        auto* box = part<QComboBox>(tool, name);
        const int index = box->findData(data);
        ASSERT_GE(index, 0) << name << " has no item " << data;
        box->setCurrentIndex(index);
    }
    void mode(sensor::WavefrontMode mode) { choose("Mode", static_cast<int>(mode)); }
    void source(sensor::NoiseSource source) { choose("Source", static_cast<int>(source)); }
    void reconstructor(sensor::Reconstructor r) { choose("Reconstructor", static_cast<int>(r)); }
    void closeLoop(bool closed = true) { part<QCheckBox>(tool, "Loop")->setChecked(closed); }
    QSlider* slider(const char* name) { return part<QSlider>(tool, name); }
    QString text(const char* name) { return part<QLabel>(tool, name)->text(); }
    void step() { QTest::mouseClick(window.button("Button1"), Qt::LeftButton); }
    const sensor::FrameRequest& request() { return window.form().frameRequest(); }
};

// Every control of the tool window with the setting whose row says where it applies;
// a button with the setting it acts on.
const struct Control {
    const char* name;
    std::string_view key;
} kControls[] = {
    {"Amplitude", sensor::kAmplitudeRange.key},
    {"DOverR0", sensor::kDOverR0Range.key},
    {"Wind", sensor::kWindRange.key},
    {"Period", sensor::kPeriodRange.key},
    {"Phase", sensor::kPhaseRange.key},
    {"Source", sensor::kNoiseSourceKey},
    {"Photons", sensor::kPhotonRange.key},
    {"ReadNoise", sensor::kReadNoiseRange.key},
    {"SpotWidth", sensor::kSpotFactorRange.key},
    {"PixelWindow", sensor::kWindowRange.key},
    {"Exaggeration", sensor::kExaggerationRange.key},
    {"Loop", "loop"},
    {"NewScreen", "loop"},
    {"Gain", sensor::kGainRange.key},
    {"Delay", sensor::kDelayRange.key},
    {"FlatMirror", sensor::kGainRange.key},
    {"Misregistration", sensor::kMisregistrationRange.key},
    {"Push", sensor::kPushRange.key},
    {"Reconstructor", sensor::kReconstructorKey},
    {"Modes", sensor::kModesRange.key},
    {"Calibrate", sensor::kCalibrationStepRange.key},
};

// The parts shown only where a setting applies: the detector with photons, the
// rejection with a closed loop, the calibration in a wavefront mode.
const struct Shown {
    const char* name;
    std::string_view key;
} kParts[] = {
    {"DetectorArea", sensor::kPhotonRange.key},
    {"RejectionArea", sensor::kGainRange.key},
    {"CalibrationArea", sensor::kMisregistrationRange.key},
};

bool applies(std::string_view key, const sensor::FrameRequest& request) {
    return sensor::applies(*sensor::settingRow(key), request);
}

// In every mode, with either noise source, the loop open or closed and either
// reconstructor, each control is enabled and each part shown exactly where the
// core's table says its setting applies to the request the controls made.
TEST(ToolSettings, EachControlIsEnabledExactlyWhereItsSettingApplies) {
    ToolWindow w;
    int checked = 0;
    for (const sensor::ModeRule& rule : sensor::kModeRules) {
        for (const auto source : {sensor::NoiseSource::Uniform, sensor::NoiseSource::Photons}) {
            for (const bool loop : {false, true}) {
                for (const auto r :
                     {sensor::Reconstructor::Ideal, sensor::Reconstructor::Measured}) {
                    w.mode(rule.mode);
                    w.source(source);
                    w.closeLoop(loop);
                    w.reconstructor(r);
                    const sensor::FrameRequest& request = w.request();
                    const std::string state = std::string(rule.name) + ", " +
                                              std::string(sensor::noiseSourceName(source)) +
                                              (loop ? ", closed, " : ", open, ") +
                                              std::string(sensor::reconstructorName(r));
                    for (const Control& c : kControls) {
                        EXPECT_EQ(part<QWidget>(w.tool, c.name)->isEnabled(),
                                  applies(c.key, request))
                            << state << ": " << c.name;
                        ++checked;
                    }
                    for (const Shown& p : kParts) {
                        EXPECT_EQ(part<QWidget>(w.tool, p.name)->isVisibleTo(w.tool),
                                  applies(p.key, request))
                            << state << ": " << p.name;
                    }
                    EXPECT_EQ(part<QWidget>(w.tool, "TiltChart")->isVisibleTo(w.tool),
                              rule.wavefront)
                        << state << ": a random frame has no tilt";
                }
            }
        }
    }
    EXPECT_EQ(checked,
              static_cast<int>(sensor::kModeRules.size() * 2 * 2 * 2 * std::size(kControls)));
}

// A new control as a user meets it and moves it, in a state where it applies.
struct NewControl {
    const char* name;
    int low, high, initial;  // positions
    QString start;           // its label at the start
    int moved;               // the position it is moved to
    QString label;           // then
    std::string_view key;
    std::int64_t value;  // the run's request then holds, as the core's table reads it
    std::function<void(ToolWindow&)> setUp;
};

void PrintTo(const NewControl& c, std::ostream* out) {
    *out << c.name;
}

class NewControls : public ::testing::TestWithParam<NewControl> {};

// Its range and start, its label and accessible name with its value; moved, the run's
// request holds the value the core's table reads for that setting, and the picture
// is that request's frame pixel for pixel.
TEST_P(NewControls, RangeLabelNameAndTheRequestTheyMake) {
    const NewControl& c = GetParam();
    ToolWindow w;
    c.setUp(w);
    w.step();
    w.step();
    QSlider* slider = w.slider(c.name);
    const std::string label = std::string(c.name) + "Label";
    EXPECT_EQ(slider->minimum(), c.low);
    EXPECT_EQ(slider->maximum(), c.high);
    EXPECT_EQ(slider->value(), c.initial);
    EXPECT_EQ(w.text(label.c_str()), c.start);
    EXPECT_EQ(accessible(slider)->text(QAccessible::Name), c.start);
    EXPECT_TRUE(slider->isEnabled());

    slider->setValue(c.moved);
    EXPECT_EQ(w.text(label.c_str()), c.label);
    EXPECT_EQ(accessible(slider)->text(QAccessible::Name), c.label);
    const sensor::SettingRow& row = *sensor::settingRow(c.key);
    EXPECT_EQ(row.get(w.request()), c.value);
    EXPECT_TRUE(sameRaster(*w.window.picture()->raster(), frameOf(w.request())));
    w.step();
    EXPECT_EQ(row.get(w.request()), c.value) << "the next frame keeps it";
    EXPECT_TRUE(sameRaster(*w.window.picture()->raster(), frameOf(w.request())));
}

void sinusoid(ToolWindow& w) {
    w.mode(sensor::WavefrontMode::Sinusoid);
}
void tiltWithPhotons(ToolWindow& w) {
    w.mode(sensor::WavefrontMode::Tilt);
    w.source(sensor::NoiseSource::Photons);
}
void tilt(ToolWindow& w) {
    w.mode(sensor::WavefrontMode::Tilt);
}
void measuredLoop(ToolWindow& w) {
    w.mode(sensor::WavefrontMode::Tilt);
    w.closeLoop();
    w.reconstructor(sensor::Reconstructor::Measured);
}

INSTANTIATE_TEST_SUITE_P(
    Window, NewControls,
    ::testing::Values(NewControl{"Phase", 0, 359, 0, "Phase : 0°", 200, "Phase : 200°",
                                 sensor::kPhaseRange.key, 200, sinusoid},
                      // The sinusoid's own wind is 0: it stands still until told.
                      NewControl{"Wind", 0, 40, 0, "Vent : 0 px par image", 16,
                                 "Vent : 16 px par image", sensor::kWindRange.key, 16, sinusoid},
                      NewControl{"PixelWindow", 4, 32, 16, "Fenêtre : 16 pixels", 9,
                                 "Fenêtre : 9 pixels", sensor::kWindowRange.key, 9,
                                 tiltWithPhotons},
                      // Steps of 0,05 of the pitch: position 7 is 35 hundredths.
                      NewControl{"Misregistration", -18, 18, 0, "Décalage : 0,00 pas", 7,
                                 "Décalage : 0,35 pas", sensor::kMisregistrationRange.key, 35,
                                 tilt},
                      NewControl{"Push", 5, 100, 25, "Poussée : 25 %", 40, "Poussée : 40 %",
                                 sensor::kPushRange.key, 40, tilt},
                      // Its top is the run's N (5 lenslets here): all N kept.
                      NewControl{"Modes", 1, 5, 5, "Modes : 5", 2, "Modes : 2",
                                 sensor::kModesRange.key, 2, measuredLoop}),
    [](const auto& info) { return std::string(info.param.name); });

// The modes kept run up to the run's N: at the top all are kept, as the default, and
// stay all when N grows; a cut above a smaller N shows at the top.
TEST(ToolSettings, TheModesKeptRunUpToTheRunsLenslets) {
    ToolWindow w(5);
    measuredLoop(w);
    w.step();
    QSlider* modes = w.slider("Modes");
    EXPECT_EQ(modes->maximum(), 5);
    EXPECT_EQ(modes->value(), 5);
    EXPECT_EQ(w.request().calibration.modes, sensor::kModesRange.initial);
    w.window.slider("TrackBar1")->setValue(9);
    w.step();
    EXPECT_EQ(modes->maximum(), 9);
    EXPECT_EQ(modes->value(), 9);
    EXPECT_EQ(w.request().calibration.modes, sensor::kModesRange.initial) << "all stay all";
    modes->setValue(4);
    EXPECT_EQ(w.request().calibration.modes, 4);
    EXPECT_EQ(w.text("ModesLabel"), "Modes : 4");
    w.window.slider("TrackBar1")->setValue(3);
    w.step();
    EXPECT_EQ(modes->maximum(), 3);
    EXPECT_EQ(w.text("ModesLabel"), "Modes : 3");
}

// The misregistration, whose positions are steps, reads as the share of the pitch
// shown, and a value set through the interface goes to the nearest step.
TEST(ToolSettings, TheMisregistrationReadsAsAShareOfThePitch) {
    ToolWindow w;
    w.mode(sensor::WavefrontMode::Tilt);
    QAccessibleInterface* slider = accessible(w.slider("Misregistration"));
    QAccessibleValueInterface* value = slider->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), -0.9);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 0.9);
    EXPECT_NEAR(value->minimumStepSize().toDouble(), 0.05, 1e-12);  // -0,85 less -0,90
    value->setCurrentValue(-0.33);
    EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), -0.35);
    EXPECT_EQ(slider->text(QAccessible::Value), "-0,35");
    EXPECT_EQ(w.text("MisregistrationLabel"), "Décalage : -0,35 pas");
    EXPECT_EQ(w.request().calibration.misregistration, -35);
}

// The reconstructor's list, named by its label; the measured one with a closed
// loop is the request's, its frame the core's.
TEST(ToolSettings, TheReconstructorList) {
    ToolWindow w;
    w.mode(sensor::WavefrontMode::Defocus);
    w.closeLoop();
    auto* list = part<QComboBox>(w.tool, "Reconstructor");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "idéal");
    EXPECT_EQ(list->itemText(1), "mesuré");
    EXPECT_EQ(list->accessibleName(), "Reconstructeur");
    EXPECT_EQ(w.text("ReconstructorLabel"), "Reconstructeur :");
    EXPECT_EQ(part<QLabel>(w.tool, "ReconstructorLabel")->buddy(), list);
    w.step();
    w.reconstructor(sensor::Reconstructor::Measured);
    EXPECT_EQ(w.request().calibration.reconstructor, sensor::Reconstructor::Measured);
    for (int k = 0; k < 3; ++k) {
        w.step();
    }
    EXPECT_EQ(w.request().frame, 3);
    EXPECT_TRUE(sameRaster(*w.window.picture()->raster(), frameOf(w.request())));
}

// Each drifting mode brings its own wind, as each mode brings its exaggeration:
// turbulence 4, a sinusoid 0 (it stands still until told).
TEST(ToolSettings, EachDriftingModeBringsItsOwnWind) {
    ToolWindow w;
    QSlider* wind = w.slider("Wind");
    w.mode(sensor::WavefrontMode::Turbulence);
    wind->setValue(9);
    EXPECT_EQ(sensor::windOf(w.request().wavefront), 9);
    w.mode(sensor::WavefrontMode::Sinusoid);
    EXPECT_EQ(wind->value(), 0);
    EXPECT_EQ(sensor::windOf(w.request().wavefront), 0);
    EXPECT_FALSE(sensor::movesWithFrames(w.request().wavefront));
    w.mode(sensor::WavefrontMode::Tilt);
    EXPECT_FALSE(wind->isEnabled());
    w.mode(sensor::WavefrontMode::Turbulence);
    EXPECT_EQ(wind->value(), 4);
}

}  // namespace
}  // namespace app_test
