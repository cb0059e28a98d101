// The detector in the "Front d'onde" tool window: the noise source, the detector's
// settings, the out-of-window count and the plot of one lenslet's window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QTest>

#include "raster/raster_canvas.h"
#include "sensor/detector_plot.h"
#include "window_support.h"

namespace app_test {
namespace {

// A window with its tool window open and N lenslets; its frames are drawn with
// "Lancer Image".
struct DetectorWindow {
    // Must stay declared before tool: members are initialised in declaration order, and tool's
    // initialiser calls window.form().
    Window window;
    app::WavefrontWindow* tool;

    // The tool window is opened before N is set, so the change of N reaches controls that already
    // exist.
    explicit DetectorWindow(int lenslets = 3) : tool(openWavefrontWindow(window.form())) {
        window.slider("TrackBar1")->setValue(lenslets);
    }
    // The item's data is the enum's number, so a mode is picked by value, not by its place in the
    // list.
    void mode(sensor::WavefrontMode mode) { choose("Mode", static_cast<int>(mode)); }
    void source(sensor::NoiseSource source) { choose("Source", static_cast<int>(source)); }
    // Looks the item up by its data, so neither the order of the list nor its language matters.
    // findData gives -1 for a missing item; the ASSERT then leaves choose() only, and the calling
    // test goes on with the failure recorded.
    void choose(const char* name, int data) {
        auto* box = part<QComboBox>(tool, name);
        const int index = box->findData(data);
        ASSERT_GE(index, 0) << name << " has no item " << data;
        box->setCurrentIndex(index);
    }
    QSlider* slider(const char* name) { return part<QSlider>(tool, name); }
    QString text(const char* name) { return part<QLabel>(tool, name)->text(); }
    void step() { QTest::mouseClick(window.button("Button1"), Qt::LeftButton); }
    const sensor::FrameRequest& request() { return window.form().frameRequest(); }
};

// The parts that appear and vanish together. Source and Period are not among them: they stay in
// place and are only enabled or disabled.
const char* const kDetectorParts[] = {"Photons",        "PhotonsLabel", "ReadNoise",
                                      "ReadNoiseLabel", "SpotWidth",    "SpotWidthLabel",
                                      "DetectorArea"};

// With the detector shown, the form's "Bruit" no longer applies: it is disabled, as
// on the page, and enabled again with the uniform source.
TEST(DetectorControls,
     ShownOnlyWithPhotonsInAWavefrontModeTheSourceEnabledInOneThePeriodInTheSinusoid) {
    using sensor::NoiseSource;
    using sensor::WavefrontMode;
    // shown needs both photons and a mode other than Random: Random with photons stays hidden.
    // period follows the mode alone, so the sinusoid has it under either source.
    const struct Case {
        WavefrontMode mode;
        NoiseSource source;
        bool shown;
        bool period;
    } cases[] = {
        {WavefrontMode::Tilt, NoiseSource::Photons, true, false},
        {WavefrontMode::Tilt, NoiseSource::Uniform, false, false},
        {WavefrontMode::Random, NoiseSource::Photons, false, false},
        {WavefrontMode::Turbulence, NoiseSource::Photons, true, false},
        {WavefrontMode::Sinusoid, NoiseSource::Uniform, false, true},
        {WavefrontMode::Sinusoid, NoiseSource::Photons, true, true},
    };
    for (const Case& c : cases) {
        // A new window for each case, so no choice carries over from the one before.
        DetectorWindow w;
        w.source(c.source);  // while the mode is still random: the choice is kept
        w.mode(c.mode);
        const std::string name = std::string(sensor::modeRule(c.mode).name) + ", " +
                                 std::string(sensor::noiseSourceName(c.source));
        for (const char* detectorPart : kDetectorParts) {
            // isVisibleTo asks whether the part would show if the tool window did, so a hidden
            // parent in between counts, but the state of the tool window itself does not.
            EXPECT_EQ(part<QWidget>(w.tool, detectorPart)->isVisibleTo(w.tool), c.shown)
                << name << ": " << detectorPart;
        }
        EXPECT_EQ(part<QComboBox>(w.tool, "Source")->isEnabled(), c.mode != WavefrontMode::Random)
            << name;
        EXPECT_EQ(w.slider("Period")->isEnabled(), c.period) << name;
        // It is the detector being shown that disables the slider, not the choice of photons: in
        // the Random case photons are chosen, yet shown is false and the slider stays enabled.
        EXPECT_EQ(w.window.slider("TrackBar2")->isEnabled(), !c.shown) << name;
    }
}

TEST(DetectorControls, RangesStartingValuesLabelsAndNames) {
    DetectorWindow w;
    w.mode(sensor::WavefrontMode::Flat);
    w.source(sensor::NoiseSource::Photons);
    // The photon slider steps along the 1-2-5 ladder, from 10 to 1 000 000.
    EXPECT_EQ(w.slider("Photons")->minimum(), 0);
    EXPECT_EQ(w.slider("Photons")->maximum(), 15);
    EXPECT_EQ(w.text("PhotonsLabel"), QString::fromUtf8("Photons par image : 10\u202f000"));
    w.slider("Photons")->setValue(15);
    EXPECT_EQ(w.text("PhotonsLabel"), QString::fromUtf8("Photons par image : 1\u202f000\u202f000"));
    w.slider("Photons")->setValue(4);
    EXPECT_EQ(w.text("PhotonsLabel"), "Photons par image : 200");
    EXPECT_EQ(w.tool->detector().photons, 200);
    const struct {
        const char* name;
        int low, high, initial;
        const char* label;
    } sliders[] = {
        {"ReadNoise", 0, 20, 0, "Bruit de lecture : 0 e-"},
        {"SpotWidth", 1, 8, 1, "Taille de la tache : x1"},
        {"Period", 8, 480, 96, "Période : 96 px"},
    };
    for (const auto& s : sliders) {
        EXPECT_EQ(w.slider(s.name)->minimum(), s.low) << s.name;
        EXPECT_EQ(w.slider(s.name)->maximum(), s.high) << s.name;
        EXPECT_EQ(w.slider(s.name)->value(), s.initial) << s.name;
        EXPECT_EQ(w.text((std::string(s.name) + "Label").c_str()), QString::fromUtf8(s.label));
    }
    auto* source = part<QComboBox>(w.tool, "Source");
    EXPECT_EQ(source->itemText(0), "uniforme");
    EXPECT_EQ(source->itemText(1), "photons");
    // The sliders are named by their labels, values included.
    const struct {
        const char* name;
        const char* accessible;
    } names[] = {{"Source", "Source du bruit"},
                 {"Photons", "Photons par image : 200"},
                 {"ReadNoise", "Bruit de lecture : 0 e-"},
                 {"SpotWidth", "Taille de la tache : x1"},
                 {"Period", "Période : 96 px"},
                 {"DetectorLenslet", "Microlentille : 2"},
                 {"DetectorPlot", "Fenêtre du détecteur"}};
    for (const auto& n : names) {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(part<QWidget>(w.tool, n.name))
                      ->text(QAccessible::Name),
                  QString::fromUtf8(n.accessible));
    }
}

// The window's frame is the core's frame of the request its controls make, which
// carries the detector and the period; the out-of-window label is that frame's count.
TEST(DetectorFrame, TheFrameShownIsTheRequestOfTheControlsWithItsOutOfWindowCount) {
    using sensor::NoiseSource;
    using sensor::WavefrontMode;
    const struct Case {
        int lenslets;
        WavefrontMode mode;
        NoiseSource source;
        int photonRung, readNoise, spotWidth, period;
        sensor::DetectorOptions detector;
    } cases[] = {
        // N = 3 under the default defocus: the outer spots move 11.3 detector pixels,
        // past the default 16-pixel window's edge.
        {3,
         WavefrontMode::Defocus,
         NoiseSource::Photons,
         6,
         4,
         5,
         96,
         {NoiseSource::Photons, 1000, 4, 5}},
        {3, WavefrontMode::Defocus, NoiseSource::Uniform, 9, 0, 1, 96, {}},
        {12,
         WavefrontMode::Sinusoid,
         NoiseSource::Photons,
         12,
         20,
         1,
         40,
         {NoiseSource::Photons, 100000, 20, 1}},
    };
    for (const Case& c : cases) {
        DetectorWindow w(c.lenslets);
        w.step();
        w.mode(c.mode);
        w.source(c.source);
        w.slider("Photons")->setValue(c.photonRung);
        w.slider("ReadNoise")->setValue(c.readNoise);
        w.slider("SpotWidth")->setValue(c.spotWidth);
        w.slider("Period")->setValue(c.period);
        const std::string name =
            std::string(sensor::modeRule(c.mode).name) + " on " + std::to_string(c.lenslets);

        sensor::FrameRequest expected;
        expected.settings = w.request().settings;
        expected.seed = w.window.seeds().last();
        expected.wavefront.mode = c.mode;
        expected.wavefront.period = c.period;
        expected.detector = c.detector;
        EXPECT_EQ(w.request().detector, c.detector) << name;
        EXPECT_EQ(w.request().wavefront, expected.wavefront) << name;
        EXPECT_TRUE(sameRaster(*w.window.picture()->raster(), frameOf(expected))) << name;

        const sensor::FrameNumbers frame = sensor::FrameMaker().make(expected);
        EXPECT_EQ(frame.detector.has_value(), c.source == NoiseSource::Photons) << name;
        EXPECT_EQ(w.text("OutOfWindowLabel"),
                  QString::fromUtf8("Taches hors fenêtre : %1").arg(frame.outOfWindow))
            << name;
        if (c.lenslets == 3) {
            EXPECT_EQ(frame.outOfWindow, 2) << name;
        }
    }
}

// The plot is the core's drawing of the lenslet chosen, its reading written beside it.
void expectPlotOf(DetectorWindow& w, std::int32_t lenslet) {
    // The frame is made again from the window's current request, seed included, so this can be
    // called after any change without keeping the earlier frame.
    const sensor::FrameNumbers frame = sensor::FrameMaker().make(w.request());
    raster::Raster plot(200, 160);
    raster::RasterCanvas canvas(plot);
    const std::optional<sensor::DetectorReading> reading =
        sensor::drawDetectorPlot(canvas, frame, lenslet, 200, 160);
    // Leaves the helper before reading is dereferenced below.
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(w.slider("DetectorLenslet")->value(), lenslet);
    EXPECT_EQ(w.text("DetectorLensletLabel"), QStringLiteral("Microlentille : %1").arg(lenslet));
    EXPECT_TRUE(sameRaster(*part<app::Picture>(w.tool, "DetectorPlot")->raster(), plot))
        << "lenslet " << lenslet;
    const QStringList lines = w.text("DetectorReading").split('\n');
    // Guards lines[1]: with fewer lines the index would be out of range.
    ASSERT_EQ(lines.size(), 2);
    QString photons = lines[0];
    EXPECT_TRUE(photons.startsWith("Photons : "));
    // Dropping the prefix and every U+202F leaves bare digits, so a count written 12 034 is read
    // as 12034.
    EXPECT_EQ(photons.remove("Photons : ").remove(QChar(0x202f)).toLongLong(), reading->photons);
    const QString prefix = QString::fromUtf8("Erreur du centroïde : ");
    QString error = lines[1];
    EXPECT_TRUE(error.startsWith(prefix));
    EXPECT_TRUE(error.endsWith(" px"));
    error = error.mid(prefix.size()).chopped(3).replace(',', '.');
    // Two decimals can be off by half a hundredth: 0.374 shown as 0,37 differs by 0.004. The 1e-9
    // absorbs floating-point error at the exact half.
    EXPECT_NEAR(error.toDouble(), reading->error(), 0.005 + 1e-9) << error.toStdString();
}

TEST(DetectorPlot, TheLensletSliderFollowsNAndThePlotAndItsReadingAreTheCores) {
    DetectorWindow w(16);
    w.mode(sensor::WavefrontMode::Turbulence);
    w.source(sensor::NoiseSource::Photons);
    w.slider("Photons")->setValue(3);  // 100 photons: errors of a good part of a pixel
    w.step();
    // Lenslets are counted from 1, so the maximum is N itself.
    EXPECT_EQ(w.slider("DetectorLenslet")->minimum(), 1);
    EXPECT_EQ(w.slider("DetectorLenslet")->maximum(), 16);
    expectPlotOf(w, 8);  // the middle one until the user chooses

    w.slider("DetectorLenslet")->setValue(13);
    expectPlotOf(w, 13);
    w.step();
    expectPlotOf(w, 13);  // a chosen lenslet stays with the next frame

    // N falls below the chosen lenslet, 13, so the slider has to come down to the new maximum.
    w.window.slider("TrackBar1")->setValue(5);
    w.step();
    EXPECT_EQ(w.slider("DetectorLenslet")->maximum(), 5);
    expectPlotOf(w, 5);  // past the new N: the last one

    w.source(sensor::NoiseSource::Uniform);
    // Without a detector both values become dashes, but the text keeps its two lines.
    EXPECT_EQ(w.text("DetectorReading"), QString::fromUtf8("Photons : —\nErreur du centroïde : —"));
}

}  // namespace
}  // namespace app_test
