#pragma once

#include <QWidget>
#include <vector>

#include "sensor/palette.h"

class QLabel;

namespace app {

// The picture's colour key (sensor::kColourKey) in two columns: for each colour a
// swatch, its mark (area, disc, ring or line) drawn on the picture's field as the
// palette paints both, and what it marks in the window's language. Invariant: the
// swatches show the palette last given.
class ColourKey : public QWidget {
    Q_OBJECT
public:
    explicit ColourKey(QWidget* parent = nullptr);

    void showPalette(sensor::Palette palette);
    sensor::Palette shownPalette() const { return palette_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    sensor::Palette palette_ = sensor::Palette::Classic;
    QLabel* title_;
    std::vector<QWidget*> swatches_;  // in the key's order
    std::vector<QLabel*> names_;
};

}  // namespace app
