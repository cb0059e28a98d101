/*
 * Draws the signed tilt's chart with its axis, legend and spoken description. showChart() draws
 * first, since the drawing returns the ticks, then copies into shown_ the few numbers the
 * description needs, so the chart itself need not be kept. describe() turns shown_ into sentences;
 * it runs at the end of showChart() and again from retranslate(), which has no chart to read. The
 * constructor shows an empty chart before it sets the texts, so shown_ is filled by then.
 */
#include "app/tilt_chart.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "app/label_group.h"
#include "app/language.h"
#include "app/picture.h"
#include "app/plot_labels.h"

namespace app {

namespace {

constexpr int kWidth = static_cast<int>(sensor::StripChart::kLength);
constexpr int kTop = kTitleHeight + 6;  // room for the top number's label under the title

}  // namespace

TiltChart::TiltChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TiltChart"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* field = new QWidget(this);
    field->setFixedSize(kTickWidth + kWidth, kTop + kHeight + kTitleHeight / 2);
    axis_ = new LabelGroup(field);
    axis_->setObjectName(QStringLiteral("TiltAxis"));
    // The group covers the whole field, and the plot, created after it, is stacked above: the
    // axis's labels are seen only around the plot.
    axis_->setGeometry(field->rect());
    title_ = new QLabel(axis_);
    title_->setObjectName(QStringLiteral("TiltTitle"));
    title_->setGeometry(0, 0, kTickWidth + kWidth, kTitleHeight);
    plot_ = new Picture(field);
    plot_->setObjectName(QStringLiteral("TiltPlot"));
    plot_->setGeometry(kTickWidth, kTop, kWidth, kHeight);
    column->addWidget(field);

    auto* legend = new QHBoxLayout;
    legend->setContentsMargins(kTickWidth, 0, 0, 0);
    legend->setSpacing(0);
    tiltLegend_ = new QLabel(this);
    tiltLegend_->setObjectName(QStringLiteral("TiltLegend"));
    changeLegend_ = new QLabel(this);
    changeLegend_->setObjectName(QStringLiteral("ChangeLegend"));
    auto* legends = new QVBoxLayout;
    legends->setSpacing(0);
    legends->addWidget(tiltLegend_);
    legends->addWidget(changeLegend_);
    legend->addLayout(legends);
    legend->addStretch();
    column->addLayout(legend);
    showChart(sensor::StripChart(), sensor::Palette::Classic);
    retranslate();
}

void TiltChart::showChart(const sensor::StripChart& chart, sensor::Palette palette) {
    const sensor::ChartAxis axis =
        sensor::drawTiltChart(plot_->canvas(), chart, kWidth, kHeight, palette);
    const auto& points = chart.points();
    // An empty chart gives 0.0 for both ends, since front() and back() need an element; describe()
    // stops at zero frames and never reads them. The last, empty braces start the ticks afresh for
    // the loop below.
    shown_ = {points.size(),
              points.empty() ? 0.0 : points.front().tilt,
              points.empty() ? 0.0 : points.back().tilt,
              static_cast<std::size_t>(std::ranges::count_if(
                  points, [](const sensor::StripChart::Point& p) { return p.changed; })),
              {}};
    for (const sensor::ChartAxis::Tick& tick : axis.ticks) {
        shown_.ticks.push_back(tick.value);
    }
    // The same tick values feed these labels and describe(), which works out the decimals again in
    // the same way: the axis is read aloud as it is written.
    const int decimals = fewestDecimals(shown_.ticks);
    std::vector<PlacedText> texts;
    for (const sensor::ChartAxis::Tick& tick : axis.ticks) {
        texts.push_back({decimalText(tick.value, decimals), tickAtRow(kTop, tick.row)});
    }
    placeTexts(axis_, ticks_, "TiltTick", Qt::AlignRight | Qt::AlignVCenter, texts);
    // A style sheet is parsed and the label polished again: only for a new palette.
    if (palette != legendPalette_) {
        // legendPalette_ starts empty, and an empty optional differs from every palette, so the
        // first call always colours the legends.
        legendPalette_ = palette;
        const raster::Color field = sensor::paletteColour(palette, raster::clBlack);
        colourLegend(tiltLegend_, field, sensor::paletteColour(palette, sensor::kTiltTrace), 6);
        colourLegend(changeLegend_, field, sensor::paletteColour(palette, sensor::kChangeMark), 6);
    }
    describe();
}

void TiltChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void TiltChart::retranslate() {
    // The title must be set before describe() runs, as that reads it back for the axis's
    // accessible name.
    title_->setText(tr("bascule (rad)"));
    plot_->setAccessibleName(tr("Graphique de la bascule"));
    tiltLegend_->setText(QStringLiteral("— ") + tr("bascule du résidu, signée"));
    changeLegend_->setText(QStringLiteral("| ") + tr("changement de gain ou de retard"));
    setToolTip(
        tr("La bascule signée de ce qui atteint la caméra, dans les mêmes colonnes que le "
           "graphique des erreurs RMS : le résidu en boucle fermée, le front d'onde incident en "
           "boucle ouverte. Une boucle qui oscille la fait changer de signe d'une image à "
           "l'autre. Un trait gris marque l'image où le gain ou le retard a changé, sur les "
           "deux graphiques."));
    describe();
}

void TiltChart::describe() {
    const int decimals = fewestDecimals(shown_.ticks);
    QStringList ticks;
    for (const double tick : shown_.ticks) {
        ticks << decimalText(tick, decimals);
    }
    // Set before the return for an empty chart, so that the axis is described even with no frame
    // yet.
    axis_->setAccessibleName(
        tr("Axe vertical, %1 : %2").arg(title_->text(), ticks.join(QStringLiteral(" ; "))));
    if (shown_.frames == 0) {
        plot_->setAccessibleDescription(tr("Aucune image pour l'instant."));
        return;
    }
    const auto rad = [](double value) { return decimalText(value, 2); };
    QString text = tr("Images : %1, la plus récente à droite. Bascule : %2 rad à la première, "
                      "%3 rad à la dernière.")
                       .arg(static_cast<qsizetype>(shown_.frames))
                       .arg(rad(shown_.first), rad(shown_.last));
    if (shown_.changes > 0) {
        text += QLatin1Char(' ') + tr("Changements de gain ou de retard : %1.")
                                       .arg(static_cast<qsizetype>(shown_.changes));
    }
    // The top of the axis is taken from the last tick, so this needs at least one tick, the
    // largest last. arg() replaces every %1 at once: a top of 0,2 gives the range from -0,2 to
    // 0,2.
    const QString top = decimalText(shown_.ticks.back(), decimals);
    text += QLatin1Char(' ') + tr("Axe vertical de -%1 à %1 rad.").arg(top);
    plot_->setAccessibleDescription(text);
}

}  // namespace app
