/*
 * Formats and positions the QLabel texts that surround a plot. Tick numbers are laid out as text
 * and rectangle pairs, which placeTexts applies to a pool of labels kept by the caller and reused
 * from one call to the next.
 */
#include "app/plot_labels.h"

#include <QLabel>
#include <cmath>

namespace app {

// Red is the low byte, so the bytes are written from low to high: 0x00FF8000 gives "#0080ff".
QString cssColour(raster::Color c) {
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

int fewestDecimals(const std::vector<double>& values) {
    int decimals = 0;
    for (const double value : values) {
        // Each value starts from the decimals already needed, so the count only grows: 5 then 0.05
        // gives 0, then 2. The tolerance absorbs binary rounding, and six decimals is the ceiling.
        double scaled = std::abs(value) * std::pow(10.0, decimals);
        while (decimals < 6 && std::abs(scaled - std::round(scaled)) > 1e-6 * (1 + scaled)) {
            ++decimals;
            scaled *= 10;
        }
    }
    return decimals;
}

void placeTexts(QWidget* group, std::vector<QLabel*>& labels, const char* name,
                Qt::Alignment alignment, const std::vector<PlacedText>& texts) {
    while (labels.size() < texts.size()) {
        // The group owns the label; name and alignment are set only at creation.
        auto* label = new QLabel(group);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(alignment);
        labels.push_back(label);
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setVisible(i < texts.size());
        if (i < texts.size()) {
            labels[i]->setText(texts[i].text);
            labels[i]->setGeometry(texts[i].place);
        }
    }
}

QRect tickAtRow(int top, int row) {
    // With top 10 and row 50, y is 52 and the 16-pixel height centres on 60.
    return {0, top + row - kTitleHeight / 2, kTickWidth - 4, kTitleHeight};
}

void colourLegend(QLabel* label, raster::Color field, raster::Color colour, int padding) {
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; padding: 1px %3px; }")
                             .arg(cssColour(field), cssColour(colour))
                             .arg(padding));
}

}  // namespace app
