/*
 * Fills a widget with two drawn pictures, an interaction matrix and a log plot of singular values,
 * and with the labels that carry their numbers. The constructor creates the children and fixes
 * their geometry. showCalibration then redraws both canvases, keeps in shown_ the figures the
 * wording needs, and has showTexts write them out. A language change runs retranslate, which also
 * ends in showTexts, so the texts are rebuilt from shown_ without the calibration or a redraw.
 * drawn_ keeps a copy of the last input, so that an equal one returns early.
 */
#include "app/calibration_pictures.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <cmath>

#include "app/label_group.h"
#include "app/language.h"
#include "app/picture.h"
#include "app/plot_labels.h"
#include "sensor/calibration_plot.h"

namespace app {

namespace {

constexpr int kTop = kTitleHeight + 6;  // room for the top number's label under the title

// A power of ten as its decimals write it: 0,01, 1, 100.
QString decadeText(double value) {
    // From 1 up a power of ten is a whole number, so 0 decimals lose nothing; fewestDecimals is
    // asked only below 1.
    return decimalText(value, value < 1.0 ? fewestDecimals({value}) : 0);
}

// Two decimals below 10 and one from 10 up, so 3.456 gets 2 and 34.56 gets 1. std::isfinite is
// false for NaN as well as for infinity, so both are written ∞.
QString valueText(double value) {
    return std::isfinite(value) ? decimalText(value, value < 10.0 ? 2 : 1) : QStringLiteral("∞");
}

}  // namespace

// The members must be assigned before the closing retranslate(), which writes through them. shown_
// still has its defaults then, so the first texts tell of 0 lenslets and no cut.
CalibrationPictures::CalibrationPictures(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CalibrationPictures"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    // The matrix, its legend beside it on the picture's field.
    auto* matrixRow = new QHBoxLayout;
    matrixRow->setSpacing(6);
    matrix_ = new Picture(this);
    matrix_->setObjectName(QStringLiteral("InteractionMatrix"));
    matrix_->setFixedSize(kMatrixSide, kMatrixSide);
    matrixRow->addWidget(matrix_, 0, Qt::AlignTop);
    auto* side = new QVBoxLayout;
    side->setSpacing(2);
    matrixCaption_ = new QLabel(this);
    matrixCaption_->setObjectName(QStringLiteral("MatrixCaption"));
    matrixCaption_->setWordWrap(true);
    side->addWidget(matrixCaption_);
    // Each row holds a reference to the member pointer itself, so the loop below assigns
    // positiveLegend_ and negativeLegend_, not copies of them.
    const struct {
        const char* name;
        QLabel*& label;
        raster::Color colour;
    } matrixLegends[] = {
        {"PositiveLegend", positiveLegend_, sensor::kPositiveEntry},
        {"NegativeLegend", negativeLegend_, sensor::kNegativeEntry},
    };
    for (const auto& legend : matrixLegends) {
        legend.label = new QLabel(this);
        legend.label->setObjectName(QString::fromLatin1(legend.name));
        colourLegend(legend.label, raster::clBlack, legend.colour, 4);
        side->addWidget(legend.label, 0, Qt::AlignLeft);
    }
    scale_ = new QLabel(this);
    scale_->setObjectName(QStringLiteral("MatrixScale"));
    scale_->setWordWrap(true);
    side->addWidget(scale_);
    side->addStretch();
    matrixRow->addLayout(side, 1);
    column->addLayout(matrixRow);
    column->addSpacing(4);

    // The singular values: the log axis's numbers at the left, the modes below.
    auto* field = new QWidget(this);
    // No layout here: the children are placed by coordinates so that labels line up with pixels of
    // the drawing. kTickWidth columns are kept at the left for the axis's numbers, kTop rows above
    // the picture and kTitleHeight rows below it.
    field->setFixedSize(kTickWidth + kValuesWidth, kTop + kValuesHeight + kTitleHeight);
    valueAxis_ = new LabelGroup(field);
    valueAxis_->setObjectName(QStringLiteral("SingularValueAxis"));
    valueAxis_->setGeometry(0, 0, kTickWidth + kValuesWidth,
                            kTop + kValuesHeight + kTitleHeight / 2);
    valueTitle_ = new QLabel(valueAxis_);
    valueTitle_->setObjectName(QStringLiteral("SingularValueTitle"));
    valueTitle_->setGeometry(0, 0, kTickWidth + kValuesWidth, kTitleHeight);
    modeAxis_ = new LabelGroup(field);
    modeAxis_->setObjectName(QStringLiteral("SingularModeAxis"));
    modeAxis_->setGeometry(kTickWidth, kTop + kValuesHeight, kValuesWidth, kTitleHeight);
    // The three labels on this axis share one rectangle and differ in alignment: "1" at the left,
    // the title in the middle, N at the right. The "1" depends on neither language nor
    // calibration, so no member keeps it.
    auto* firstMode = new QLabel(QStringLiteral("1"), modeAxis_);
    firstMode->setObjectName(QStringLiteral("FirstMode"));
    firstMode->setGeometry(0, 0, kValuesWidth, kTitleHeight);
    modeTitle_ = new QLabel(modeAxis_);
    modeTitle_->setObjectName(QStringLiteral("SingularModeTitle"));
    modeTitle_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    modeTitle_->setGeometry(0, 0, kValuesWidth, kTitleHeight);
    lastMode_ = new QLabel(modeAxis_);
    lastMode_->setObjectName(QStringLiteral("LastMode"));
    lastMode_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lastMode_->setGeometry(0, 0, kValuesWidth, kTitleHeight);
    // Created after valueAxis_, whose rectangle covers this one too: Qt stacks a later sibling on
    // top, so the picture is not behind the group.
    values_ = new Picture(field);
    values_->setObjectName(QStringLiteral("SingularValues"));
    values_->setGeometry(kTickWidth, kTop, kValuesWidth, kValuesHeight);
    column->addWidget(field);

    // Indented by kTickWidth, so the legends start under the picture's left edge and not under the
    // axis's numbers.
    auto* legends = new QVBoxLayout;
    legends->setContentsMargins(kTickWidth, 0, 0, 0);
    legends->setSpacing(0);
    const struct {
        const char* name;
        QLabel*& label;
        raster::Color colour;
    } valueLegends[] = {
        {"MeasuredValuesLegend", measuredLegend_, sensor::kMeasuredValues},
        {"IdealValuesLegend", idealLegend_, sensor::kIdealValues},
        {"ModesCutLegend", cutLegend_, sensor::kModesCut},
    };
    for (const auto& legend : valueLegends) {
        legend.label = new QLabel(this);
        legend.label->setObjectName(QString::fromLatin1(legend.name));
        colourLegend(legend.label, raster::clBlack, legend.colour, 6);
        legends->addWidget(legend.label, 0, Qt::AlignLeft);
    }
    column->addLayout(legends);
    condition_ = new QLabel(this);
    condition_->setObjectName(QStringLiteral("ConditionLabel"));
    column->addWidget(condition_);
    retranslate();
}

// The pictures are drawn before the texts are written because drawing returns what the texts need:
// the matrix's scale and the axis's ticks.
void CalibrationPictures::showCalibration(const sensor::Calibration& calibration,
                                          std::int32_t modes) {
    // Every frame of a run brings its mirror's calibration again: drawn once.
    if (drawn_ && drawn_->modes == modes && drawn_->lenslets == calibration.lenslets &&
        drawn_->interaction == calibration.interaction &&
        drawn_->values == calibration.decomposition.values &&
        drawn_->idealValues == calibration.idealValues) {
        // drawn_ is empty until the first call, so that call draws. The singular values are
        // compared without a tolerance: the smallest difference leads to a redraw.
        return;
    }
    // Copies, so the comparison still holds once the caller's calibration has changed or gone. The
    // list follows the declared order of Drawn; modes and lenslets have the same type, so swapping
    // them would still compile.
    drawn_ = {modes, calibration.lenslets, calibration.interaction,
              calibration.decomposition.values, calibration.idealValues};
    // Reset as a whole, because the ticks are appended below and those of the previous axis would
    // otherwise stay in front.
    shown_ = {};
    shown_.lenslets = calibration.lenslets;
    shown_.modes = modes;
    shown_.scale =
        sensor::drawInteractionMatrix(matrix_->canvas(), calibration, kMatrixSide, kMatrixSide);
    const sensor::SingularAxis axis = sensor::drawSingularValues(
        values_->canvas(), calibration, modes, kValuesWidth, kValuesHeight);
    shown_.condition = calibration.conditionNumber();
    const std::vector<double>& values = calibration.decomposition.values;
    // Relies on the values running from largest to smallest. front() and back() need an element,
    // so an empty list gives 0 for both.
    shown_.largest = values.empty() ? 0.0 : values.front();
    shown_.smallest = values.empty() ? 0.0 : values.back();
    // Each tick goes two ways: its value into shown_ for the axis's accessible name, its text and
    // place into a label. Rows count from the picture's top, which lies kTop below the field's,
    // hence the offset.
    std::vector<PlacedText> ticks;
    for (const sensor::SingularAxis::Tick& tick : axis.ticks) {
        shown_.ticks.push_back(tick.value);
        ticks.push_back({decadeText(tick.value), tickAtRow(kTop, tick.row)});
    }
    placeTexts(valueAxis_, valueTicks_, "SingularTick", Qt::AlignRight | Qt::AlignVCenter, ticks);
    showTexts();
}

void CalibrationPictures::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

// Sets the wording that holds no figures. showTexts() comes last because it reads valueTitle_ and
// modeTitle_ back to name the axes.
void CalibrationPictures::retranslate() {
    matrix_->setAccessibleName(tr("Matrice d'interaction"));
    matrix_->setToolTip(
        tr("Chaque case : de combien la tache d'une microlentille bouge (px) pour un px de "
           "poussée d'un actionneur, mesuré en le poussant puis en le tirant. Un miroir aligné "
           "ne touche que les deux microlentilles autour de chaque actionneur ; décalé, il en "
           "touche d'autres."));
    positiveLegend_->setText(QStringLiteral("■ ") + tr("positif"));
    negativeLegend_->setText(QStringLiteral("■ ") + tr("négatif"));
    values_->setAccessibleName(tr("Graphique des valeurs singulières"));
    values_->setToolTip(
        tr("Les valeurs singulières de la matrice, de la plus grande à la plus petite, sur "
           "une échelle logarithmique. Un mode de petite valeur se mesure mal : le "
           "reconstructeur mesuré peut n'en garder que les K premiers."));
    valueTitle_->setText(tr("valeurs singulières (px/px)"));
    modeTitle_->setText(tr("modes"));
    measuredLegend_->setText(QStringLiteral("— ") + tr("mesurées"));
    idealLegend_->setText(QStringLiteral("— ") + tr("miroir aligné"));
    showTexts();
}

void CalibrationPictures::showTexts() {
    const std::int32_t n = shown_.lenslets;
    // arg(n) replaces both %1 at once. N lenslets go with N + 1 actuators numbered from 0, so N =
    // 10 gives lenslets 1 to 10 and actuators 0 to 10, and the description below counts 11
    // columns.
    matrixCaption_->setText(
        tr("Lignes : microlentilles 1 à %1 ; colonnes : actionneurs 0 à %1.").arg(n));
    scale_->setText(tr("Pleine couleur : ±%1 px par px de poussée.")
                        .arg(decimalText(shown_.scale, fewestDecimals({shown_.scale}))));
    matrix_->setAccessibleDescription(
        tr("%1 lignes (microlentilles) sur %2 colonnes "
           "(actionneurs), en couleur pleine à ±%3.")
            .arg(n)
            .arg(n + 1)
            .arg(decimalText(shown_.scale, fewestDecimals({shown_.scale}))));
    lastMode_->setText(QString::number(n));
    // Keeping N modes or more cuts nothing: with N = 10, 8 modes show the legend and 10 hide it.
    const bool cut = shown_.modes < n;
    cutLegend_->setVisible(cut);
    cutLegend_->setText(QStringLiteral("| ") + tr("coupure après %1 modes").arg(shown_.modes));
    condition_->setText(tr("Conditionnement : %1").arg(valueText(shown_.condition)));

    QStringList ticks;
    for (const double tick : shown_.ticks) {
        ticks << decadeText(tick);
    }
    // arg() with two strings fills both places in one pass, so a % inside the title cannot be
    // taken for a placeholder.
    valueAxis_->setAccessibleName(
        tr("Axe vertical, %1 : %2").arg(valueTitle_->text(), ticks.join(QStringLiteral(" ; "))));
    modeAxis_->setAccessibleName(
        tr("Axe horizontal, %1 : de %2 à %3").arg(modeTitle_->text()).arg(1).arg(n));
    QString description = tr("%1 valeurs mesurées, de %2 à %3 ; conditionnement %4.")
                              .arg(n)
                              .arg(valueText(shown_.largest), valueText(shown_.smallest),
                                   valueText(shown_.condition));
    if (cut) {
        description += QLatin1Char(' ') + tr("Coupure après %1 modes.").arg(shown_.modes);
    }
    values_->setAccessibleDescription(description);
}

}  // namespace app
