#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/plot_labels.h"
#include "sensor/calibration_options.h"
#include "sensor/detector.h"
#include "sensor/frame_numbers.h"
#include "sensor/loop.h"
#include "sensor/strip_chart.h"
#include "sensor/wavefront.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;

namespace sensor {
struct Calibration;
class Run;
}  // namespace sensor

namespace app {

class CalibrationSection;
class LabelGroup;
class ColourKey;
class Picture;
class RejectionPlot;
class ShownSlider;
class TiltChart;

// The "Front d'onde" tool window: the wavefront's mode and its settings, the noise
// source and the detector's settings, how much the curves are exaggerated, the
// closed loop's settings, the figures of the frame shown, strip charts of the last
// frames' RMS and tilt, the plot of one lenslet's detector window, the loop's
// rejection and the mirror's calibration. It only holds the choice; whoever listens
// to changed() redraws, to flatMirror() and newScreen() restarts, and to calibrate()
// shows the calibration.
// Invariant: a control is enabled exactly when its setting applies (sensor::applies)
// to the request the controls make; the detector's controls are shown exactly when
// the photons' setting applies, the rejection when the gain's does (a closed loop)
// and the calibration when the mirror's misregistration does (a wavefront mode).
// Its body scrolls, up and down only, when the screen is too short for it.
class WavefrontWindow : public QWidget {
    Q_OBJECT
public:
    // A separate small window owned by `owner`, closed with it.
    explicit WavefrontWindow(QWidget* owner);

    sensor::WavefrontOptions options() const;
    std::int32_t exaggeration() const;
    sensor::DetectorOptions detector() const;
    sensor::LoopOptions loop() const;
    sensor::CalibrationOptions calibration() const;
    // `request` with the controls' settings in place of its own: the wavefront, the
    // exaggeration, the loop, the detector and the mirror's calibration.
    sensor::FrameRequest chosenIn(sensor::FrameRequest request) const;

    // The controls set to `request`'s settings (a run opened from a link), without a
    // changed() for them; the gain and the delay those from its next frame on.
    void showRequest(const sensor::FrameRequest& request);

    // What `run` holds: the figures of its frame (none for a random-mode frame or no
    // frame at all), its number when frames follow one another, its history's charts,
    // the rejection of the loop in force at that frame, the calibration step shown,
    // and the pictures of `calibration`, the run's mirror's (null until measured);
    // the charts, the plot, their legends and the colour key in the run's palette.
    void showRun(const sensor::Run& run, const sensor::Calibration* calibration);

    // Beside `window`, top edges level: at its right where the screen has room,
    // else at its left, else covering as little of it as the screen allows; whole on
    // the screen.
    void placeBeside(const QWidget& window);

    // Shown beside `window`, raised and active, the focus on the mode list; Escape
    // closes it again (an open list takes it first, to close alone), and the focus
    // goes back to the main window.
    void open(const QWidget& window);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

signals:
    void changed();
    void flatMirror();  // "Miroir à plat": the same loop from frame 0
    void newScreen();   // "Nouvel écran": a new seed from frame 0
    void calibrate();   // "Calibrer": the calibration step by step

private slots:
    void SettingChange();  // any setting, the mode too
    void DetectorLensletChange();

private:
    // A slider under its label; `slider`, when given, is the one to place.
    QSlider* addSlider(QBoxLayout* into, const char* name, std::int64_t low, std::int64_t high,
                       std::int64_t initial, QLabel*& label, QSlider* slider = nullptr);
    QLabel* addFigure(const char* name);
    QWidget* makeChart();
    void addDetectorPlot(QBoxLayout* column);  // under the detector's sliders
    QWidget* makeLessons();  // the rejection and the calibration, in a column of their own
    void retranslate();
    static QString unitsText();
    // The request the controls make, as the core's table reads it.
    sensor::FrameRequest chosen() const;
    void showFrame(const sensor::FrameNumbers* frame, std::optional<std::int64_t> number,
                   const sensor::StripChart& chart, sensor::Palette palette);
    void showDetectorPlot();
    void showValues();
    void showChart(const sensor::StripChart& chart);
    // Its description, the vertical axis's numbers and top as written beside it.
    void describeChart(const sensor::StripChart& chart, const std::vector<PlacedText>& ticks,
                       const QString& top);
    // Sized to its body at the screen's height: the detector's and the lessons'
    // columns at the right of the settings where they fit beside the main window,
    // else one under the other at their right, else all under the settings; kept whole
    // on the screen.
    void fitToScreen(bool photons, bool lessons);
    QSize decoration() const;  // the window manager's frame around the window
    void colourLegends();      // on the palette's field, in its colours

    QScrollArea* ToolArea;  // scrolls the body when the screen is too short for it
    QWidget* Body;
    QBoxLayout* columns_;  // the settings' column, then the others'
    QBoxLayout* panel_;    // the column of the settings and figures, at the left
    QBoxLayout* sides_;    // the detector's column, then the lessons'
    QLabel* ModeLabel;
    QComboBox* Mode;
    QSlider* Amplitude;
    QSlider* DOverR0;
    QSlider* Wind;
    QSlider* Period;
    QSlider* Phase;
    QComboBox* Source;     // item data: sensor::NoiseSource
    ShownSlider* Photons;  // an index into kPhotonLadder
    QSlider* ReadNoise;
    QSlider* SpotWidth;
    QSlider* PixelWindow;  // each lenslet's detector window, pixels
    QSlider* Exaggeration;
    QCheckBox* Loop;
    ShownSlider* Gain;  // in steps of kGainStep hundredths
    QComboBox* Delay;
    QPushButton* FlatMirror;
    QPushButton* NewScreen;
    QLabel* AmplitudeLabel;
    QLabel* DOverR0Label;
    QLabel* WindLabel;
    QLabel* PeriodLabel;
    QLabel* PhaseLabel;
    QLabel* SourceLabel;
    QLabel* PhotonsLabel;
    QLabel* ReadNoiseLabel;
    QLabel* SpotWidthLabel;
    QLabel* PixelWindowLabel;
    QLabel* ExaggerationLabel;
    QLabel* GainLabel;
    QLabel* DelayLabel;
    QLabel* FrameLabel;
    QLabel* RmsLabel;
    QLabel* IncomingLabel;
    QLabel* ResidualLabel;
    QLabel* StrehlLabel;
    QLabel* ClampedLabel;
    QLabel* WorseLabel;  // when the sensor does worse than no correction
    QLabel* OutOfWindowLabel;
    Picture* Chart;
    QWidget* ChartArea;
    LabelGroup* ValueAxis;  // the vertical axis's title and tick labels
    LabelGroup* FrameAxis;  // the horizontal axis's ends and title
    std::vector<QLabel*> tickLabels_;
    QLabel* ChartValueTitle;
    QLabel* ChartFrameTitle;
    QLabel* IncomingLegend;
    QLabel* ResidualLegend;
    TiltChart* Tilt;
    QWidget* LessonArea;
    RejectionPlot* Rejection;
    CalibrationSection* CalibrationArea;
    QWidget* DetectorArea;
    QSlider* DetectorLenslet;  // 1 .. N of the frame shown
    QLabel* DetectorLensletLabel;
    Picture* DetectorPlot;
    QLabel* DetectorReadingLabel;
    QLabel* CountsLegend;
    QLabel* ReferenceLegend;
    QLabel* TrueCentreLegend;
    QLabel* CentroidLegend;
    std::optional<sensor::FrameNumbers> detectorFrame_;  // the frame shown, when it has a detector
    bool lensletChosen_ = false;  // until the user moves it, the plot shows the middle lenslet
    QLabel* Explanation;
    QLabel* Units;
    ColourKey* Key;
    sensor::Palette palette_ = sensor::Palette::Classic;
    // The run's lenslets, which set the top of the modes kept.
    std::int32_t lenslets_ = static_cast<std::int32_t>(sensor::kLensletRange.initial);
    struct Legend {
        QLabel* label;
        raster::Color colour;  // as named, before the palette
        int padding;
    };
    std::vector<Legend> legends_;
};

}  // namespace app
