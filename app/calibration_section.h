#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "sensor/calibration_options.h"
#include "sensor/frame_numbers.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace sensor {
class Run;
}

namespace app {

class CalibrationPictures;
class ShownSlider;

// The tool window's "Calibration" section: how the mirror sits (its shift along the
// cut, as a share of the pitch) and is calibrated (the push), the reconstructor the
// loop uses and the modes a measured one keeps, "Calibrer", the step of a
// calibration shown, and the pictures of the run's mirror's calibration once one is
// measured. It only holds the choice: whoever listens to changed() redraws, and to
// calibrate() shows the calibration. Invariant: a control is enabled exactly where
// its setting applies (sensor::applies) to the request last given.
class CalibrationSection : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationSection(QWidget* parent = nullptr);

    sensor::CalibrationOptions options() const;
    // The controls set to `options`, without a changed() for them.
    void showRequest(const sensor::CalibrationOptions& options);

    // Each control enabled where its setting applies to `chosen`; the labels with
    // their values.
    void showChoice(const sensor::FrameRequest& chosen);
    // The step the run shows, if any, and the pictures of `calibration` (null: none
    // measured, no pictures).
    void showRun(const sensor::Run& run, const sensor::Calibration* calibration);
    bool picturesShown() const;

signals:
    void changed();
    void calibrate();  // "Calibrer"

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showValues();  // the sliders' labels
    void showStep();

    QLabel* title_;
    ShownSlider* Misregistration;  // in steps of kMisregistrationStep hundredths
    QLabel* MisregistrationLabel;
    QSlider* Push;
    QLabel* PushLabel;
    QLabel* ReconstructorLabel;
    QComboBox* Reconstructor;  // item data: sensor::Reconstructor
    QSlider* Modes;
    QLabel* ModesLabel;
    QPushButton* Calibrate;
    QLabel* StepLabel;
    CalibrationPictures* Pictures;
    // The calibration step shown: t of 2 (N + 1), the actuator and whether pushed.
    struct Step {
        std::int32_t step;
        std::int32_t count;
        std::int32_t actuator;
        bool pushed;
    };
    std::optional<Step> step_;
};

}  // namespace app
