#pragma once

#include <QWidget>

#include "sensor/frame_numbers.h"
#include "sensor/wavefront.h"

class QComboBox;
class QLabel;
class QSlider;

namespace app {

// The "Front d'onde" tool window: the wavefront's mode and its settings, the last
// frame's RMS error and one sentence on what the mode shows. It only holds the
// choice; whoever listens to changed() redraws. Invariant: a slider is enabled
// exactly when its setting applies to the chosen mode.
class WavefrontWindow : public QWidget {
    Q_OBJECT
public:
    // A separate small window owned by `owner`, closed with it.
    explicit WavefrontWindow(QWidget* owner);

    sensor::WavefrontOptions options() const;

    // The RMS error of `frame`, or none for a random-mode frame or no frame at all.
    void showFrame(const sensor::FrameNumbers* frame);

    // Beside `window`, to its right, top edges level.
    void placeBeside(const QWidget& window);

signals:
    void changed(const sensor::WavefrontOptions& options);

private slots:
    void SettingChange();  // the mode or a slider

private:
    QSlider* addSlider(const char* name, const QString& accessibleName, const sensor::Range& range,
                       QLabel*& label);
    void showValues();

    QComboBox* Mode;
    QSlider* Amplitude;
    QSlider* DOverR0;
    QSlider* Wind;
    QLabel* AmplitudeLabel;
    QLabel* DOverR0Label;
    QLabel* WindLabel;
    QLabel* RmsLabel;
    QLabel* Explanation;
};

}  // namespace app
