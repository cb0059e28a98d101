#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "sensor/loop.h"
#include "sensor/strip_chart.h"
#include "sensor/wavefront.h"

class QLabel;

namespace app {

class LabelGroup;
class Picture;

// The closed loop's frequency response (sensor/rejection.h) for a gain and a delay:
// |E(ν)| from 0 to 0,5 cycle per frame with its axes' numbers, each axis read as one
// text, and a legend (the curve, the line |E| = 1, the measured point). On a drifting
// sinusoid, the rejection measured over the last frames is a point on it, and beside
// it the measured value, the theory's at that ν and ν itself; always, where |E|
// crosses 1, above which the loop amplifies. Invariant: shows the loop last given.
class RejectionPlot : public QWidget {
    Q_OBJECT
public:
    explicit RejectionPlot(QWidget* parent = nullptr);

    // `loop`'s curve; the point from `history` when `wavefront` is a drifting sinusoid.
    void showLoop(const sensor::LoopOptions& loop, const sensor::WavefrontOptions& wavefront,
                  const sensor::StripChart& history);

    static constexpr int kWidth = 251;  // a column per 0,002 cycle per frame
    static constexpr int kHeight = 120;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void showTexts();

    QLabel* title_;
    Picture* plot_;
    LabelGroup* valueAxis_;
    LabelGroup* frequencyAxis_;
    QLabel* valueTitle_;
    QLabel* frequencyTitle_;
    std::vector<QLabel*> valueTicks_;
    std::vector<QLabel*> frequencyTicks_;
    QLabel* curveLegend_;
    QLabel* unityLegend_;
    QLabel* pointLegend_;
    QLabel* disturbance_;
    QLabel* measured_;
    QLabel* theory_;
    QLabel* unity_;
    // What the texts tell of the loop last shown.
    struct Shown {
        sensor::LoopOptions loop;
        std::optional<double> frequency;  // of a drifting sinusoid
        std::optional<double> measured;
        std::optional<double> unity;
        double highest = 0.0;  // |E| at 0,5 cycle per frame
        std::vector<double> valueTicks;
        std::vector<double> frequencyTicks;
    } shown_;
    bool drawn_ = false;  // until the first loop is shown
};

}  // namespace app
