#include "app/shown_slider.h"

#include <cmath>
#include <utility>

namespace app {

ShownSlider::ShownSlider(Value value, Text text, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), value_(std::move(value)), text_(std::move(text)) {}

int ShownSlider::positionNearest(double value) const {
    int nearest = minimum();
    for (int position = minimum() + 1; position <= maximum(); ++position) {
        if (std::abs(shownValue(position) - value) < std::abs(shownValue(nearest) - value)) {
            nearest = position;
        }
    }
    return nearest;
}

double ShownSlider::smallestStep() const {
    // Taken where the values are exact (0 and 0,05; 10 and 20), not as the least of
    // all the differences, which rounding leaves a little under the step.
    return maximum() > minimum() ? shownValue(minimum() + 1) - shownValue(minimum()) : 0.0;
}

}  // namespace app
