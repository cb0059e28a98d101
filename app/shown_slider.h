#pragma once

#include <QSlider>
#include <QString>
#include <functional>

namespace app {

// A slider whose positions are steps along the values it shows (the gain's
// hundredths, the ladder of photon counts): assistive technology reads and sets the
// value shown, as a number and as text in the window's language, not the step.
// Invariant: the value shown increases with the position, by steps that never shrink.
class ShownSlider : public QSlider {
    Q_OBJECT
public:
    using Value = std::function<double(int position)>;
    using Text = std::function<QString(double value)>;
    ShownSlider(Value value, Text text, QWidget* parent);

    double shownValue(int position) const { return value_(position); }
    double shownValue() const { return value_(value()); }
    QString shownText() const { return text_(shownValue()); }
    // The position whose value is nearest `value`, the lower one on a tie.
    int positionNearest(double value) const;
    // The smallest difference between two neighbouring positions' values: the first.
    double smallestStep() const;

private:
    Value value_;
    Text text_;
};

}  // namespace app
