#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "sensor/calibration.h"

class QLabel;

namespace app {

class LabelGroup;
class Picture;

// A calibration of the mirror as pictures: the interaction matrix as a small image
// (sensor::drawInteractionMatrix) with its colour scale, and the singular values on
// their log axis (sensor::drawSingularValues), measured against a registered
// mirror's, with the cut after the modes a reconstructor keeps and the condition
// number; each with its legend, each axis's numbers read as one text. Invariant:
// shows the calibration last given.
class CalibrationPictures : public QWidget {
    Q_OBJECT
public:
    explicit CalibrationPictures(QWidget* parent = nullptr);

    // `modes` below the calibration's N marks the cut after them.
    void showCalibration(const sensor::Calibration& calibration, std::int32_t modes);

    static constexpr int kMatrixSide = 150;
    static constexpr int kValuesWidth = 200;
    static constexpr int kValuesHeight = 100;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showTexts();

    Picture* matrix_;
    QLabel* matrixCaption_;
    QLabel* positiveLegend_;
    QLabel* negativeLegend_;
    QLabel* scale_;
    Picture* values_;
    LabelGroup* valueAxis_;
    LabelGroup* modeAxis_;
    QLabel* valueTitle_;
    QLabel* modeTitle_;
    QLabel* lastMode_;
    std::vector<QLabel*> valueTicks_;
    QLabel* measuredLegend_;
    QLabel* idealLegend_;
    QLabel* cutLegend_;
    QLabel* condition_;
    // What the texts tell of the calibration last shown.
    struct Shown {
        std::int32_t lenslets = 0;
        std::int32_t modes = 0;  // where the cut is; N or more: none
        double scale = 1.0;
        double condition = 0.0;
        double largest = 0.0;
        double smallest = 0.0;
        std::vector<double> ticks;
    } shown_;
    // What the pictures and their texts are drawn from, as last given.
    struct Drawn {
        std::int32_t modes;
        std::int32_t lenslets;
        sensor::Matrix interaction;
        std::vector<double> values;  // the singular values
        std::vector<double> idealValues;
    };
    std::optional<Drawn> drawn_;
};

}  // namespace app
