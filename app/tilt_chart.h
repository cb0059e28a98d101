#pragma once

#include <QWidget>
#include <cstddef>
#include <optional>
#include <vector>

#include "sensor/palette.h"
#include "sensor/strip_chart.h"

class QLabel;

namespace app {

class LabelGroup;
class Picture;

// The signed tilt of what reaches the camera, frame by frame in the strip chart's
// columns (sensor::drawTiltChart): its axis's title and numbers at the left, read as
// one text, a legend naming the trace and the grey marks of a change of gain or
// delay, and a description for screen readers. Invariant: shows the chart and the
// palette last given.
class TiltChart : public QWidget {
    Q_OBJECT
public:
    explicit TiltChart(QWidget* parent = nullptr);

    void showChart(const sensor::StripChart& chart, sensor::Palette palette);

    static constexpr int kHeight = 80;  // the plot's rows

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void describe();

    Picture* plot_;
    LabelGroup* axis_;
    QLabel* title_;
    std::vector<QLabel*> ticks_;
    QLabel* tiltLegend_;
    QLabel* changeLegend_;
    std::optional<sensor::Palette> legendPalette_;  // the legends' colours; none before the first
    // What the description tells of the chart last shown.
    struct Shown {
        std::size_t frames = 0;
        double first = 0.0;
        double last = 0.0;
        std::size_t changes = 0;
        std::vector<double> ticks;
    } shown_;
};

}  // namespace app
