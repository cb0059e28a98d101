#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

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

namespace app {

class LabelGroup;
class ColourKey;
class Picture;
class ShownSlider;

// The "Front d'onde" tool window: the wavefront's mode and its settings, the noise
// source and the detector's settings, how much the curves are exaggerated, the
// closed loop's settings, the figures of the frame shown, a strip chart of the last
// frames and the plot of one lenslet's detector window. It only holds the choice; whoever
// listens to changed() redraws, and to flatMirror() and newScreen() restarts.
// Invariant: a control is enabled exactly when its setting applies to the chosen
// mode (and, for the gain, the delay and "Miroir à plat", to a closed loop); the
// detector's controls are shown exactly when photons are the source of a wavefront mode.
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

    // The figures of `frame` (none for a random-mode frame or no frame at all), its
    // number when frames follow one another (none otherwise), and `chart`, redrawn;
    // the chart, the plot, their legends and the colour key in `palette`.
    void showFrame(const sensor::FrameNumbers* frame, std::optional<std::int64_t> number,
                   const sensor::StripChart& chart, sensor::Palette palette);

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

private slots:
    void ModeChange();
    void SettingChange();  // any setting but the mode
    void DetectorLensletChange();

private:
    // A slider under its label; `slider`, when given, is the one to place.
    QSlider* addSlider(QBoxLayout* into, const char* name, std::int64_t low, std::int64_t high,
                       std::int64_t initial, QLabel*& label, QSlider* slider = nullptr);
    QLabel* addFigure(const char* name);
    QWidget* makeChart();
    void addDetectorPlot(QBoxLayout* column);  // under the detector's sliders
    void retranslate();
    static QString unitsText();
    void showDetectorPlot();
    void showValues();
    void showChart(const sensor::StripChart& chart);
    void describeChart(const sensor::StripChart& chart, const sensor::ChartAxis& axis);
    // Sized to its body at the screen's height, the detector's column at the right of
    // the settings where the two fit beside the main window, else under them; kept
    // whole on the screen.
    void fitToScreen(bool photons);
    QSize decoration() const;  // the window manager's frame around the window
    void colourLegends();  // on the palette's field, in its colours

    QScrollArea* ToolArea;  // scrolls the body when the screen is too short for it
    QWidget* Body;
    QBoxLayout* columns_;  // the settings' column, then the detector's
    QBoxLayout* panel_;    // the column of the settings and figures, at the left
    QLabel* ModeLabel;
    QComboBox* Mode;
    QSlider* Amplitude;
    QSlider* DOverR0;
    QSlider* Wind;
    QSlider* Period;
    QComboBox* Source;     // item data: sensor::NoiseSource
    ShownSlider* Photons;  // an index into kPhotonLadder
    QSlider* ReadNoise;
    QSlider* SpotWidth;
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
    QLabel* SourceLabel;
    QLabel* PhotonsLabel;
    QLabel* ReadNoiseLabel;
    QLabel* SpotWidthLabel;
    QLabel* ExaggerationLabel;
    QLabel* GainLabel;
    QLabel* DelayLabel;
    QLabel* FrameLabel;
    QLabel* RmsLabel;
    QLabel* IncomingLabel;
    QLabel* ResidualLabel;
    QLabel* StrehlLabel;
    QLabel* ClampedLabel;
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
    struct Legend {
        QLabel* label;
        raster::Color colour;  // as named, before the palette
        int padding;
    };
    std::vector<Legend> legends_;
};

}  // namespace app
