/*
 * Builds a fixed set of labels and a canvas, then keeps them in step with the loop it is given.
 * New data comes in through showLoop() alone: it works out the key values, returns if nothing
 * differs from the last ones, and otherwise redraws, places the tick labels and saves in shown_
 * what the sentences need. showTexts() writes those sentences from shown_ only, so retranslate()
 * can call it when the language changes, with no loop or history at hand.
 */
#include "app/rejection_plot.h"

#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

#include "app/label_group.h"
#include "app/language.h"
#include "app/picture.h"
#include "app/plot_labels.h"
#include "sensor/rejection.h"

namespace app {

namespace {

constexpr int kTop = kTitleHeight + 6;  // room for the top number's label under the title
constexpr int kNumberWidth = 40;        // a frequency's number, centred on its column
// Half a number's width is added past the plot because each number is centred on its column: on
// the last one, column 250, a 40-pixel label reaches 20 pixels to the right, and would be cut off
// by a field that ended with the plot.
constexpr int kFieldWidth = kTickWidth + RejectionPlot::kWidth + kNumberWidth / 2;

// A column of the plot is 0,002 cycle per frame, so three decimals are needed to tell neighbours
// apart: 0,122 and 0,124 would both read 0,12 with two.
QString frequencyText(double frequency) {
    return decimalText(frequency, 3);
}

QString rejectionText(double rejection) {
    return decimalText(rejection, 3);
}

}  // namespace

RejectionPlot::RejectionPlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RejectionArea"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("RejectionTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    column->addWidget(title_);

    auto* field = new QWidget(this);
    field->setFixedSize(kFieldWidth, kTop + kHeight + 2 * kTitleHeight);
    // Each axis's labels, read as one text: its title and its numbers.
    valueAxis_ = new LabelGroup(field);
    valueAxis_->setObjectName(QStringLiteral("RejectionValueAxis"));
    // The group goes half a title's height below the plot's last row, since a child is clipped to
    // its parent: a label centred on the bottom row needs that room for its lower half.
    valueAxis_->setGeometry(0, 0, kFieldWidth, kTop + kHeight + kTitleHeight / 2);
    valueTitle_ = new QLabel(valueAxis_);
    valueTitle_->setObjectName(QStringLiteral("RejectionValueTitle"));
    valueTitle_->setGeometry(0, 0, kFieldWidth, kTitleHeight);
    frequencyAxis_ = new LabelGroup(field);
    frequencyAxis_->setObjectName(QStringLiteral("RejectionFrequencyAxis"));
    frequencyAxis_->setGeometry(0, kTop + kHeight, kFieldWidth, 2 * kTitleHeight);
    frequencyTitle_ = new QLabel(frequencyAxis_);
    frequencyTitle_->setObjectName(QStringLiteral("RejectionFrequencyTitle"));
    frequencyTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    frequencyTitle_->setGeometry(kTickWidth, kTitleHeight, kWidth, kTitleHeight);
    // Created after the two groups, so it is stacked above them: the value axis's group covers the
    // plot's area too, and a later sibling is painted on top.
    plot_ = new Picture(field);
    plot_->setObjectName(QStringLiteral("RejectionPicture"));
    plot_->setGeometry(kTickWidth, kTop, kWidth, kHeight);
    column->addWidget(field);

    // The legend on the plot's own field, in its colours (the same in every palette).
    const struct {
        const char* name;
        QLabel*& label;
        raster::Color colour;
    } legends[] = {
        {"RejectionCurveLegend", curveLegend_, sensor::kRejectionCurve},
        {"UnityLegend", unityLegend_, sensor::kUnityLine},
        {"MeasuredPointLegend", pointLegend_, sensor::kMeasuredRejection},
    };
    // Each row holds a reference to a member pointer, so assigning through it sets the member
    // itself; the const on the table protects the reference, not what it refers to.
    for (const auto& legend : legends) {
        legend.label = new QLabel(this);
        legend.label->setObjectName(QString::fromLatin1(legend.name));
        colourLegend(legend.label, raster::clBlack, legend.colour, 6);
        column->addWidget(legend.label, 0, Qt::AlignLeft);
    }
    const struct {
        const char* name;
        QLabel*& label;
    } readings[] = {{"DisturbanceLabel", disturbance_},
                    {"MeasuredRejectionLabel", measured_},
                    {"TheoryRejectionLabel", theory_},
                    {"UnityLabel", unity_}};
    for (const auto& reading : readings) {
        reading.label = new QLabel(this);
        reading.label->setObjectName(QString::fromLatin1(reading.name));
        reading.label->setWordWrap(true);
        column->addWidget(reading.label);
    }
    // drawn_ is still false, so this first call cannot be skipped, and it gives shown_ its values.
    // retranslate() comes second because it sets the axis titles and then rewrites the accessible
    // names, which quote them.
    showLoop(sensor::LoopOptions{true}, sensor::WavefrontOptions{}, sensor::StripChart());
    retranslate();
}

void RejectionPlot::showLoop(const sensor::LoopOptions& loop,
                             const sensor::WavefrontOptions& wavefront,
                             const sensor::StripChart& history) {
    std::optional<double> frequency;
    // A measurement is asked for only when there is a frequency, so a value in measured implies
    // one in frequency. The code below and showTexts() dereference the frequency on that rule
    // alone.
    if (sensor::movesWithFrames(wavefront)) {
        frequency = sensor::disturbanceFrequency(wavefront);
    }
    const std::optional<double> measured =
        frequency ? sensor::measuredRejection(history) : std::nullopt;
    // From frame to frame the loop, and but on a drifting sinusoid the point, mostly
    // stay the same: the plot and its texts are then left as they are.
    if (drawn_ && loop == shown_.loop && frequency == shown_.frequency &&
        measured == shown_.measured) {
        return;
    }
    drawn_ = true;
    // Emptied as a whole first: the tick values are appended below, and would otherwise pile up
    // from one redraw to the next.
    shown_ = {};
    shown_.loop = loop;
    shown_.frequency = frequency;
    shown_.measured = measured;
    shown_.unity = sensor::unityFrequency(loop);
    shown_.highest = sensor::rejection(0.5, loop);
    const std::optional<sensor::RejectionPoint> point =
        shown_.measured ? std::optional(sensor::RejectionPoint{*shown_.frequency, *shown_.measured})
                        : std::nullopt;
    // Drawing comes before the labels because it chooses the ticks: the axes it returns carry each
    // one's value and its pixel position.
    const sensor::RejectionAxes axes =
        sensor::drawRejectionPlot(plot_->canvas(), loop, point, kWidth, kHeight);

    std::vector<PlacedText> values;
    for (const sensor::RejectionAxes::Tick& tick : axes.rejectionTicks) {
        shown_.valueTicks.push_back(tick.value);
    }
    // One number of decimals serves the whole axis, so the values are gathered in a first pass and
    // written in a second: 0, 0,5 and 1 become 0,0, 0,5 and 1,0.
    const int decimals = fewestDecimals(shown_.valueTicks);
    for (const sensor::RejectionAxes::Tick& tick : axes.rejectionTicks) {
        values.push_back({decimalText(tick.value, decimals), tickAtRow(kTop, tick.position)});
    }
    placeTexts(valueAxis_, valueTicks_, "RejectionTick", Qt::AlignRight | Qt::AlignVCenter, values);
    for (const sensor::RejectionAxes::Tick& tick : axes.frequencyTicks) {
        shown_.frequencyTicks.push_back(tick.value);
    }
    const int places = fewestDecimals(shown_.frequencyTicks);
    std::vector<PlacedText> frequencies;
    for (const sensor::RejectionAxes::Tick& tick : axes.frequencyTicks) {
        // Positions count from the plot's left edge but the group starts at the field's, hence
        // kTickWidth: a tick at column 125 gets a label that starts at kTickWidth + 105 and is 40
        // pixels wide, so centred on it.
        frequencies.push_back(
            {decimalText(tick.value, places),
             QRect(kTickWidth + tick.position - kNumberWidth / 2, 0, kNumberWidth, kTitleHeight)});
    }
    placeTexts(frequencyAxis_, frequencyTicks_, "FrequencyTick", Qt::AlignHCenter | Qt::AlignTop,
               frequencies);
    showTexts();
}

void RejectionPlot::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void RejectionPlot::retranslate() {
    title_->setText(tr("Réjection de la boucle"));
    valueTitle_->setText(tr("|E|"));
    frequencyTitle_->setText(tr("ν (cycle par image)"));
    plot_->setAccessibleName(tr("Graphique de la réjection"));
    unityLegend_->setText(QStringLiteral("— ") + tr("|E| = 1 : au-dessus, la boucle amplifie"));
    pointLegend_->setText(QStringLiteral("■ ") + tr("rejet mesuré"));
    setToolTip(
        tr("Ce que la boucle laisse d'une perturbation de fréquence ν (en cycles par image) : "
           "|E(ν)|, pour le gain g et le retard L de l'image affichée (un nouveau gain "
           "s'applique à partir de l'image suivante). Sous la ligne blanche la boucle "
           "atténue, au-dessus elle amplifie. Une sinusoïde qui dérive de V px par image, de "
           "période T, est la perturbation ν = V / T : le point magenta est le résidu RMS "
           "sur le front d'onde incident RMS des %1 dernières images, toutes au même gain et "
           "au même retard.")
            .arg(static_cast<qsizetype>(sensor::kRejectionFrames)));
    // Last, because showTexts() reads the two axis titles back from their labels for the
    // accessible names.
    showTexts();
}

void RejectionPlot::showTexts() {
    const QString gain = decimalText(shown_.loop.gain / 100.0, 2);
    curveLegend_->setText(QStringLiteral("— ") +
                          tr("|E(ν)|, g = %1, L = %2").arg(gain).arg(shown_.loop.delay));
    // The test is strict and uses the value before rounding: exactly 1 gets no mark, while 1,0004
    // reads 1,000 and is still marked as amplified.
    const auto amplified = [](double value, const QString& text) {
        return value > 1.0 ? tr("%1 (amplifié)").arg(text) : text;
    };
    const auto frames = static_cast<qsizetype>(sensor::kRejectionFrames);
    if (shown_.frequency) {
        const double theory = sensor::rejection(*shown_.frequency, shown_.loop);
        disturbance_->setText(tr("Sinusoïde qui dérive : ν = %1 cycle par image")
                                  .arg(frequencyText(*shown_.frequency)));
        measured_->setText(
            tr("Rejet mesuré sur %1 images : %2")
                .arg(frames)
                .arg(shown_.measured ? amplified(*shown_.measured, rejectionText(*shown_.measured))
                                     : QStringLiteral("—")));
        theory_->setText(tr("Théorie |E(ν)| : %1").arg(amplified(theory, rejectionText(theory))));
    } else {
        disturbance_->setText(
            tr("Le point mesuré vient d'une sinusoïde qui dérive : mode Sinusoïde, vent non nul."));
        measured_->clear();
        theory_->clear();
    }
    // Hidden as well as cleared, so that the column's layout leaves no empty rows where the two
    // readings would be.
    measured_->setVisible(shown_.frequency.has_value());
    theory_->setVisible(shown_.frequency.has_value());
    unity_->setText(shown_.unity ? tr("|E| = 1 à ν = %1 cycle par image : au-delà, la boucle "
                                      "amplifie.")
                                       .arg(frequencyText(*shown_.unity))
                                 : tr("Gain nul : |E| = 1 à toute fréquence, rien n'est corrigé."));

    const auto axisText = [](const std::vector<double>& ticks) {
        const int decimals = fewestDecimals(ticks);
        QStringList texts;
        for (const double tick : ticks) {
            texts << decimalText(tick, decimals);
        }
        return texts.join(QStringLiteral(" ; "));
    };
    // One arg() call with both texts fills the two markers in a single pass, so nothing inside the
    // title can be taken for a marker.
    valueAxis_->setAccessibleName(
        tr("Axe vertical, %1 : %2").arg(valueTitle_->text(), axisText(shown_.valueTicks)));
    frequencyAxis_->setAccessibleName(
        tr("Axe horizontal, %1 : %2")
            .arg(frequencyTitle_->text(), axisText(shown_.frequencyTicks)));
    QString description = tr("|E(ν)| pour g = %1 et L = %2, de 0 à 0,5 cycle par image : %3 "
                             "à 0,5.")
                              .arg(gain)
                              .arg(shown_.loop.delay)
                              .arg(rejectionText(shown_.highest));
    if (shown_.unity) {
        description += QLatin1Char(' ') + tr("|E| = 1 à ν = %1.").arg(frequencyText(*shown_.unity));
    }
    if (shown_.measured) {
        description += QLatin1Char(' ') +
                       tr("Point mesuré : %1 à ν = %2.")
                           .arg(rejectionText(*shown_.measured), frequencyText(*shown_.frequency));
    }
    plot_->setAccessibleDescription(description);
}

}  // namespace app
