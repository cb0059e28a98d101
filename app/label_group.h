#pragma once

#include <QWidget>

namespace app {

// Labels that assistive technology reads as one text, the group's accessible name,
// rather than one by one: the numbers along a chart's axis, which alone say nothing.
// Invariant: holds only labels.
class LabelGroup : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

}  // namespace app
