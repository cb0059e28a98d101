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
class QSlider;

namespace app {

class ColourKey;
class Picture;

// The "Front d'onde" tool window: the wavefront's mode and its settings, the noise
// source and the detector's settings, how much the curves are exaggerated, the
// closed loop's settings, the figures of the frame shown, a strip chart of the last
// frames and the plot of one lenslet's detector window. It only holds the choice; whoever
// listens to changed() redraws, and to flatMirror() and newScreen() restarts.
// Invariant: a control is enabled exactly when its setting applies to the chosen
// mode (and, for the gain, the delay and "Miroir à plat", to a closed loop); the
// detector's controls are shown exactly when photons are the source of a wavefront mode.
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

    // Beside `window`, to its right, top edges level.
    void placeBeside(const QWidget& window);

    // Shown beside `window`, raised and active, the focus on the mode list; Escape
    // closes it again.
    void open(const QWidget& window);

protected:
    void changeEvent(QEvent* event) override;

signals:
    void changed();
    void flatMirror();  // "Miroir à plat": the same loop from frame 0
    void newScreen();   // "Nouvel écran": a new seed from frame 0

private slots:
    void ModeChange();
    void SettingChange();  // any setting but the mode
    void DetectorLensletChange();

private:
    QSlider* addSlider(QBoxLayout* into, const char* name, std::int64_t low, std::int64_t high,
                       std::int64_t initial, QLabel*& label);
    QLabel* addFigure(const char* name);
    QWidget* makeChart();
    void addDetectorPlot(QBoxLayout* column);  // under the detector's sliders
    void retranslate();
    static QString unitsText();
    void showDetectorPlot();
    void showValues();
    void showChart(const sensor::StripChart& chart);
    void colourLegends();  // on the palette's field, in its colours

    QBoxLayout* panel_;  // the column of the settings and figures, at the left
    QLabel* ModeLabel;
    QComboBox* Mode;
    QSlider* Amplitude;
    QSlider* DOverR0;
    QSlider* Wind;
    QSlider* Period;
    QComboBox* Source;  // item data: sensor::NoiseSource
    QSlider* Photons;   // an index into kPhotonLadder
    QSlider* ReadNoise;
    QSlider* SpotWidth;
    QSlider* Exaggeration;
    QCheckBox* Loop;
    QSlider* Gain;  // in steps of kGainStep hundredths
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
