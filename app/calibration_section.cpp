/*
 * Builds the controls of the mirror's calibration and converts between them and
 * sensor::CalibrationOptions: options() reads the controls, showRequest() writes them. A change to
 * a control comes out as changed(), but showRequest and showChoice block the signals of the
 * controls they write, so showing a request does not ask for another. showChoice also enables the
 * controls and sets the top of Modes from the request. showRun shows what a run brought, its
 * calibration step and the pictures. A language change rewrites the texts from the controls and
 * step_.
 */
#include "app/calibration_section.h"

#include <QSignalBlocker>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <string_view>
#include <vector>

#include "app/calibration_pictures.h"
#include "app/language.h"
#include "app/shown_slider.h"
#include "sensor/calibration.h"
#include "sensor/run.h"
#include "sensor/setting_words.h"

namespace app {

namespace {

// A slider under its label, which names it for assistive technology, value included.
void addSlider(QVBoxLayout* column, QSlider* slider, QLabel*& label, const char* name,
               std::int64_t low, std::int64_t high, std::int64_t initial) {
    // `label` is the caller's member, assigned here. Its text stays empty until showValues()
    // writes it, since it holds a translated word and the slider's value.
    label = new QLabel(slider->parentWidget());
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    slider->setObjectName(QString::fromLatin1(name));
    // The range goes first: a slider clamps its value to the range in force, and Qt's default of 0
    // to 99 would cut a higher one.
    slider->setRange(static_cast<int>(low), static_cast<int>(high));
    slider->setValue(static_cast<int>(initial));
    label->setBuddy(slider);
    column->addWidget(label);
    column->addWidget(slider);
}

}  // namespace

CalibrationSection::CalibrationSection(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CalibrationArea"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("CalibrationTitle"));
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    column->addWidget(title_);

    // The slider counts steps of kMisregistrationStep hundredths of the pitch.
    constexpr auto step = sensor::kMisregistrationStep;
    // The first function turns a position into the value shown, the second writes that value. With
    // a step of 5, position 3 is 15 hundredths, shown as 0.15 with two decimals; dividing by 100.0
    // keeps the fraction.
    Misregistration = new ShownSlider([](int steps) { return steps * step / 100.0; },
                                      [](double pitches) { return decimalText(pitches, 2); }, this);
    // The range is given in hundredths of the pitch, so its limits and initial value are divided
    // by the step to become slider positions.
    addSlider(column, Misregistration, MisregistrationLabel, "Misregistration",
              sensor::kMisregistrationRange.low / step, sensor::kMisregistrationRange.high / step,
              sensor::kMisregistrationRange.initial / step);
    Push = new QSlider(Qt::Horizontal, this);
    addSlider(column, Push, PushLabel, "Push", sensor::kPushRange.low, sensor::kPushRange.high,
              sensor::kPushRange.initial);

    auto* reconstructorRow = new QHBoxLayout;
    ReconstructorLabel = new QLabel(this);
    ReconstructorLabel->setObjectName(QStringLiteral("ReconstructorLabel"));
    Reconstructor = new QComboBox(this);
    Reconstructor->setObjectName(QStringLiteral("Reconstructor"));
    for (const sensor::Reconstructor r :
         {sensor::Reconstructor::Ideal, sensor::Reconstructor::Measured}) {
        // Added without text: retranslate() writes it, and tells the items apart by the enum value
        // stored here.
        Reconstructor->addItem(QString(), static_cast<int>(r));
    }
    ReconstructorLabel->setBuddy(Reconstructor);
    reconstructorRow->addWidget(ReconstructorLabel);
    reconstructorRow->addWidget(Reconstructor, 1);
    column->addLayout(reconstructorRow);
    Modes = new QSlider(Qt::Horizontal, this);
    addSlider(column, Modes, ModesLabel, "Modes", sensor::kModesRange.low, sensor::kModesRange.high,
              sensor::kModesRange.initial);

    Calibrate = new QPushButton(this);
    Calibrate->setObjectName(QStringLiteral("Calibrate"));
    // Qt makes a push button inside a QDialog an auto-default one, which Enter pressed in another
    // control may click. Turned off, Enter there does not start a calibration.
    Calibrate->setAutoDefault(false);
    column->addWidget(Calibrate, 0, Qt::AlignLeft);
    StepLabel = new QLabel(this);
    StepLabel->setObjectName(QStringLiteral("CalibrationStepLabel"));
    // A line even when empty, so that the section keeps its height through the steps.
    StepLabel->setMinimumHeight(StepLabel->fontMetrics().height());
    column->addWidget(StepLabel);
    Pictures = new CalibrationPictures(this);
    Pictures->setVisible(false);
    column->addWidget(Pictures);

    // Connected after the ranges, values and items are set, so that setting them does not raise
    // changed(). The cast gives the list a single element type; without it the loop's type could
    // not be deduced.
    for (QSlider* slider : {static_cast<QSlider*>(Misregistration), Push, Modes}) {
        connect(slider, &QSlider::valueChanged, this, &CalibrationSection::changed);
    }
    connect(Reconstructor, &QComboBox::currentIndexChanged, this, &CalibrationSection::changed);
    connect(Calibrate, &QPushButton::clicked, this, &CalibrationSection::calibrate);
    retranslate();
}

sensor::CalibrationOptions CalibrationSection::options() const {
    // Dereferenced at once, so the settings table must have a row for this key. fromControl is
    // given the slider's maximum too, because that top moves with the request (see showChoice) and
    // a position alone does not tell whether it is the top.
    const sensor::SettingRow& modes = *sensor::settingRow(sensor::kModesRange.key);
    return {Misregistration->value() * sensor::kMisregistrationStep, Push->value(),
            static_cast<sensor::Reconstructor>(Reconstructor->currentData().toInt()),
            static_cast<std::int32_t>(modes.fromControl(Modes->value(), Modes->maximum()))};
}

// The blockers last until the function returns, so no setter here raises changed().
void CalibrationSection::showRequest(const sensor::CalibrationOptions& options) {
    const QSignalBlocker blocks[] = {QSignalBlocker(Misregistration), QSignalBlocker(Push),
                                     QSignalBlocker(Reconstructor), QSignalBlocker(Modes)};
    // The reverse of options(), except that a remainder is dropped: with a step of 5, 17 goes to
    // position 3, which reads back as 15.
    Misregistration->setValue(options.misregistration / sensor::kMisregistrationStep);
    Push->setValue(options.push);
    // Looked up by enum value, so the order of the items is free. A value without an item gives
    // index -1, which leaves nothing selected.
    Reconstructor->setCurrentIndex(
        Reconstructor->findData(static_cast<int>(options.reconstructor)));
    Modes->setValue(options.modes);  // at most its top, N: all N kept, as the default
    showValues();
}

// What applies is asked of `chosen`, not of the controls, and a label is enabled or disabled
// together with its control.
void CalibrationSection::showChoice(const sensor::FrameRequest& chosen) {
    const auto applies = [&chosen](std::string_view key) {
        return sensor::applies(*sensor::settingRow(key), chosen);
    };
    const struct {
        std::vector<QWidget*> widgets;
        std::string_view key;
    } rows[] = {
        {{Misregistration, MisregistrationLabel}, sensor::kMisregistrationRange.key},
        {{Push, PushLabel}, sensor::kPushRange.key},
        {{Reconstructor, ReconstructorLabel}, sensor::kReconstructorKey},
        {{Modes, ModesLabel}, sensor::kModesRange.key},
        {{Calibrate}, sensor::kCalibrationStepRange.key},  // where a step can be shown
    };
    for (const auto& row : rows) {
        for (QWidget* widget : row.widgets) {
            widget->setEnabled(applies(row.key));
        }
    }
    // The modes kept run up to N; the request's value, above it, shows at the top.
    const sensor::SettingRow& modes = *sensor::settingRow(sensor::kModesRange.key);
    // Lowering the maximum may clamp the value and emit valueChanged, so the signals are blocked
    // first. The maximum must precede the value: with a top of 10, a request for 12 shows as 10.
    // Because the value comes from the request and not from the slider, 12 shows again once the
    // top is 20 and the request still says 12.
    const QSignalBlocker block(Modes);
    const std::int64_t kept = chosen.calibration.modes;
    Modes->setMaximum(static_cast<int>(modes.highIn(chosen)));
    Modes->setValue(static_cast<int>(kept));
    showValues();
}

// No slider signal leads here directly: after a slider moves, its label keeps the old value until
// showChoice, showRequest or retranslate runs.
void CalibrationSection::showValues() {
    MisregistrationLabel->setText(tr("Décalage : %1 pas").arg(Misregistration->shownText()));
    PushLabel->setText(tr("Poussée : %1 %").arg(Push->value()));
    ModesLabel->setText(tr("Modes : %1").arg(Modes->value()));
}

void CalibrationSection::showRun(const sensor::Run& run, const sensor::Calibration* calibration) {
    const sensor::FrameRequest& request = run.request();
    // Cleared first, so that a run without a step empties the line. The tests below run in order:
    // the frame is read only if the run is shown, and both optionals are checked before they are
    // dereferenced.
    step_.reset();
    if (run.shown() && request.calibrationStep && run.frame().pushed) {
        const sensor::PushedActuator& pushed = *run.frame().pushed;
        // The sign of the push gives the direction: above 0 the actuator is pushed, otherwise it
        // counts as pulled.
        step_ =
            Step{*request.calibrationStep, sensor::calibrationStepCount(request.settings.lenslets),
                 pushed.actuator, pushed.push > 0.0};
    }
    showStep();
    Pictures->setVisible(calibration != nullptr);
    if (calibration != nullptr) {
        // The cut after K modes only where the reconstructor keeps K.
        const bool cut = sensor::applies(*sensor::settingRow(sensor::kModesRange.key), request);
        // Passing the number of lenslets as the modes removes the cut, since CalibrationPictures
        // marks one only for fewer modes than lenslets.
        Pictures->showCalibration(*calibration,
                                  cut ? request.calibration.modes : calibration->lenslets);
    }
}

// isHidden() tells whether the pictures themselves were hidden, by the constructor or showRun.
// isVisible() would also be false whenever a parent window is not on screen.
bool CalibrationSection::picturesShown() const {
    return !Pictures->isHidden();
}

void CalibrationSection::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

void CalibrationSection::retranslate() {
    title_->setText(tr("Calibration du miroir"));
    Misregistration->setToolTip(
        tr("De combien la grille des actionneurs est décalée le long de la coupe, en pas des "
           "microlentilles : à 0 chaque actionneur est sur un bord de microlentille."));
    Push->setToolTip(
        tr("De combien la calibration pousse chaque actionneur : la part de sa fenêtre dont "
           "elle déplace une tache sur un miroir aligné."));
    ReconstructorLabel->setText(tr("Reconstructeur :"));
    Reconstructor->setAccessibleName(tr("Reconstructeur"));
    // The wording follows the stored enum value, not the index. Renaming an item leaves the
    // current index alone, so this raises no changed().
    for (int i = 0; i < Reconstructor->count(); ++i) {
        const bool measured =
            Reconstructor->itemData(i).toInt() == static_cast<int>(sensor::Reconstructor::Measured);
        Reconstructor->setItemText(i, measured ? tr("mesuré") : tr("idéal"));
    }
    Reconstructor->setToolTip(
        tr("idéal : la formule des moindres carrés pour un miroir aligné. mesuré : le "
           "pseudo-inverse de la matrice d'interaction que la calibration mesure sur le miroir "
           "tel qu'il est, en gardant les K premiers modes."));
    Modes->setToolTip(
        tr("Les modes singuliers que le reconstructeur mesuré garde, les plus grands d'abord "
           "(au-delà de N, tous les N)."));
    Calibrate->setText(tr("Calibrer"));
    Calibrate->setAccessibleName(Calibrate->text());
    Calibrate->setToolTip(
        tr("Montre la calibration pas à pas : « Lancer Image » pousse puis tire chaque "
           "actionneur tour à tour sur un front d'onde plat, puis revient à l'image de la "
           "boucle."));
    showStep();
    showValues();
}

void CalibrationSection::showStep() {
    if (!step_) {
        StepLabel->clear();
        return;
    }
    // Two full sentences, so each is translated as a whole. Step 3 of 22 pushing actuator 1 reads
    // « Étape 3 sur 22 : actionneur 1 poussé ».
    StepLabel->setText((step_->pushed ? tr("Étape %1 sur %2 : actionneur %3 poussé")
                                      : tr("Étape %1 sur %2 : actionneur %3 tiré"))
                           .arg(step_->step)
                           .arg(step_->count)
                           .arg(step_->actuator));
}

}  // namespace app
