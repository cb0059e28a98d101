/*
 * Lets the user choose a frame's settings, and shows the figures and charts of the run it is
 * given. A user's move reaches SettingChange(), which refreshes the window and emits changed();
 * the settings are then read back with chosen() or chosenIn(). In the other direction,
 * showRequest() sets the controls without signals and showRun() hands a run's numbers to the
 * labels and plots. showValues() is the common step: it enables, hides and labels the controls by
 * the current choice, then has fitToScreen() lay out and size the window.
 */
#include "app/wavefront_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

#include "app/calibration_section.h"
#include "app/colour_key.h"
#include "app/label_group.h"
#include "app/language.h"
#include "app/picture.h"
#include "app/plot_labels.h"
#include "app/rejection_plot.h"
#include "app/screen_fit.h"
#include "app/shown_slider.h"
#include "app/tilt_chart.h"
#include "sensor/detector_plot.h"
#include "sensor/palette.h"
#include "sensor/rules.h"
#include "sensor/run.h"
#include "sensor/setting_words.h"
#include "sensor/texts.h"

namespace app {

namespace {

constexpr int kWidth = 320;
// The detector's column, with photons, and the lessons' (the rejection and the
// calibration) open at the right, so that the window keeps its height where the
// screen is wide enough.
constexpr int kSideWidth = 340;
constexpr int kColumnGap = 12;
constexpr int kGap = 8;  // between the main window's frame and this one

// The strip chart: one column per frame of the chart's length, tick labels at its
// left, the vertical axis's title above and the horizontal one's below.
constexpr int kChartWidth = static_cast<int>(sensor::StripChart::kLength);
constexpr int kChartHeight = 120;
constexpr int kChartTop = kTitleHeight + 6;  // room for the top tick's label under the title

// The detector plot: one lenslet's window, its reading and the legend beside it.
constexpr int kPlotWidth = 200;
constexpr int kPlotHeight = 160;

// The fewest decimals that write every tick exactly (0,05 needs two, 5 none).
int tickDecimals(const sensor::ChartAxis& axis) {
    std::vector<double> values;
    for (const sensor::ChartAxis::Tick& tick : axis.ticks) {
        values.push_back(tick.value);
    }
    return fewestDecimals(values);
}

// A layout keeps its inner layouts' sizes until it is next laid out, after the
// texts that change them: they are measured again now.
void forgetSizes(QLayout* layout) {
    // Goes down through nested layouts only: an item that holds a widget gives null for layout(),
    // so a layout set on such a widget is not visited from here.
    layout->invalidate();
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout(); inner != nullptr) {
            forgetSizes(inner);
        }
    }
}

// The slider's index of a count on the photon ladder.
int photonRung(std::int64_t photons) {
    // On a ladder of 10, 20, 50, 100 ... a count of 50 gives 2. A count that is not on the ladder
    // gives the ladder's size, one past the last index, which the slider then clamps to its top
    // rung.
    return static_cast<int>(std::ranges::find(sensor::kPhotonLadder, photons) -
                            sensor::kPhotonLadder.begin());
}

}  // namespace

// The owner must not be null: the sizing and placing code reads the main window's frame and screen
// through parentWidget(), already during this constructor. As its child, this window is also
// destroyed with it.
WavefrontWindow::WavefrontWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("WavefrontWindow"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    ToolArea = new QScrollArea(this);
    ToolArea->setObjectName(QStringLiteral("ToolArea"));
    ToolArea->setFrameShape(QFrame::NoFrame);
    ToolArea->setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control
    ToolArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // sized to its width
    frame->addWidget(ToolArea);
    // Every control below lands on the body through its layout.
    Body = new QWidget(ToolArea);
    Body->setObjectName(QStringLiteral("Body"));
    // The direction is only a start: fitToScreen() turns this layout and sides_ into rows or
    // columns, according to the room beside the main window.
    auto* outer = new QBoxLayout(QBoxLayout::LeftToRight, Body);
    columns_ = outer;
    outer->setSpacing(kColumnGap);
    auto* layout = new QVBoxLayout;
    layout->setSpacing(3);
    panel_ = layout;
    outer->addLayout(layout);
    sides_ = new QBoxLayout(QBoxLayout::LeftToRight);
    sides_->setSpacing(kColumnGap);
    outer->addLayout(sides_);
    DetectorArea = new QWidget(this);
    DetectorArea->setObjectName(QStringLiteral("DetectorArea"));
    DetectorArea->setFixedWidth(kSideWidth);
    auto* detectorColumn = new QVBoxLayout(DetectorArea);
    detectorColumn->setContentsMargins(0, 0, 0, 0);
    detectorColumn->setSpacing(3);
    sides_->addWidget(DetectorArea, 0, Qt::AlignTop);

    auto* modeRow = new QHBoxLayout;
    ModeLabel = new QLabel(this);
    ModeLabel->setObjectName(QStringLiteral("ModeLabel"));
    Mode = new QComboBox(this);
    Mode->setObjectName(QStringLiteral("Mode"));
    for (const sensor::ModeRule& rule : sensor::kModeRules) {
        // The item carries its mode as data and no text yet. retranslate() writes the text from
        // the data and options() reads the data back, so neither depends on the order of the rows.
        Mode->addItem(QString(), static_cast<int>(rule.mode));
    }
    ModeLabel->setBuddy(Mode);  // names the list for assistive technology
    modeRow->addWidget(ModeLabel);
    modeRow->addWidget(Mode, 1);
    layout->addLayout(modeRow);

    QBoxLayout* into = layout;  // the column the next sliders go to
    // The column is captured by reference, so that assigning to it further down sends the sliders
    // that follow elsewhere: the detector's four go to the side column, then the exaggeration goes
    // back to the settings.
    const auto slider = [this, &into](const char* name, const sensor::Range& range,
                                      QLabel*& label) {
        return addSlider(into, name, range.low, range.high, range.initial, label);
    };
    Amplitude = slider("Amplitude", sensor::kAmplitudeRange, AmplitudeLabel);
    DOverR0 = slider("DOverR0", sensor::kDOverR0Range, DOverR0Label);
    Wind = slider("Wind", sensor::kWindRange, WindLabel);
    Period = slider("Period", sensor::kPeriodRange, PeriodLabel);
    Phase = slider("Phase", sensor::kPhaseRange, PhaseLabel);

    auto* sourceRow = new QHBoxLayout;
    SourceLabel = new QLabel(this);
    SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
    Source = new QComboBox(this);
    Source->setObjectName(QStringLiteral("Source"));
    for (const sensor::NoiseSource source :
         {sensor::NoiseSource::Uniform, sensor::NoiseSource::Photons}) {
        Source->addItem(QString(), static_cast<int>(source));
    }
    SourceLabel->setBuddy(Source);
    sourceRow->addWidget(SourceLabel);
    sourceRow->addWidget(Source, 1);
    layout->addLayout(sourceRow);
    into = detectorColumn;
    // The slider steps along the ladder of photon counts, 10, 20, 50, 100 ...
    Photons = new ShownSlider(
        [](int rung) { return static_cast<double>(sensor::kPhotonLadder.at(rung)); },
        [](double photons) { return countText(std::llround(photons)); }, this);
    // Positions run from 0 to one less than the ladder's size, so each of them is a valid index
    // for the ladder, here and in detector().
    addSlider(into, "Photons", 0, static_cast<std::int64_t>(sensor::kPhotonLadder.size()) - 1,
              photonRung(sensor::kPhotonRange.initial), PhotonsLabel, Photons);
    Photons->setPageStep(3);  // one decade
    ReadNoise = slider("ReadNoise", sensor::kReadNoiseRange, ReadNoiseLabel);
    SpotWidth = slider("SpotWidth", sensor::kSpotFactorRange, SpotWidthLabel);
    PixelWindow = slider("PixelWindow", sensor::kWindowRange, PixelWindowLabel);
    into = layout;
    Exaggeration = slider("Exaggeration", sensor::kExaggerationRange, ExaggerationLabel);
    // Replaces the range's own initial value with the one that suits the current mode. options()
    // reads the mode, the amplitude, D/r0, the wind, the period and the phase, so this line has to
    // come after those controls are made.
    Exaggeration->setValue(sensor::modeRule(options().mode).exaggeration);

    Loop = new QCheckBox(this);
    Loop->setObjectName(QStringLiteral("Loop"));
    layout->addWidget(Loop);
    // The slider counts steps of kGainStep hundredths: 0,00 to 2,50 by 0,05.
    Gain = new ShownSlider([](int steps) { return steps * sensor::kGainStep / 100.0; },
                           [](double gain) { return decimalText(gain, 2); }, this);
    // The range is kept in hundredths and divided by the step to get positions: with a step of 5,
    // 0 to 250 becomes 0 to 50, and position 11 stands for a gain of 0,55. loop() multiplies back.
    addSlider(layout, "Gain", sensor::kGainRange.low / sensor::kGainStep,
              sensor::kGainRange.high / sensor::kGainStep,
              sensor::kGainRange.initial / sensor::kGainStep, GainLabel, Gain);

    auto* delayRow = new QHBoxLayout;
    DelayLabel = new QLabel(this);
    DelayLabel->setObjectName(QStringLiteral("DelayLabel"));
    Delay = new QComboBox(this);
    Delay->setObjectName(QStringLiteral("Delay"));
    for (auto frames = sensor::kDelayRange.low; frames <= sensor::kDelayRange.high; ++frames) {
        Delay->addItem(QString(), static_cast<int>(frames));
    }
    // The rows start at the range's low end, so a delay's row is the delay less that low end; the
    // delay itself is read from the item's data, not from its row.
    Delay->setCurrentIndex(static_cast<int>(sensor::kDelayRange.initial - sensor::kDelayRange.low));
    DelayLabel->setBuddy(Delay);
    delayRow->addWidget(DelayLabel);
    delayRow->addWidget(Delay, 1);
    layout->addLayout(delayRow);

    auto* buttons = new QHBoxLayout;
    FlatMirror = new QPushButton(this);
    FlatMirror->setObjectName(QStringLiteral("FlatMirror"));
    NewScreen = new QPushButton(this);
    NewScreen->setObjectName(QStringLiteral("NewScreen"));
    for (QPushButton* button : {FlatMirror, NewScreen}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    layout->addSpacing(4);
    // Figures appear in the order of these calls, since addFigure() appends each one to the
    // settings column. That is also why panel_ has to be set beforehand.
    FrameLabel = addFigure("FrameLabel");
    IncomingLabel = addFigure("IncomingLabel");
    RmsLabel = addFigure("RmsLabel");
    ResidualLabel = addFigure("ResidualLabel");
    StrehlLabel = addFigure("StrehlLabel");
    ClampedLabel = addFigure("ClampedLabel");
    WorseLabel = addFigure("WorseLabel");
    WorseLabel->setWordWrap(true);
    OutOfWindowLabel = addFigure("OutOfWindowLabel");
    layout->addWidget(makeChart());
    Tilt = new TiltChart(this);
    layout->addWidget(Tilt);
    addDetectorPlot(detectorColumn);
    sides_->addWidget(makeLessons(), 0, Qt::AlignTop);
    sides_->addStretch();  // one under the other, the two keep together at the top
    Key = new ColourKey(this);
    layout->addWidget(Key);

    Explanation = new QLabel(this);
    Explanation->setObjectName(QStringLiteral("Explanation"));
    Explanation->setWordWrap(true);
    layout->addWidget(Explanation);
    Units = new QLabel(this);
    Units->setObjectName(QStringLiteral("Units"));
    Units->setWordWrap(true);
    layout->addWidget(Units);

    // Connected only now that every control exists and has its first value: SettingChange() ends
    // up reading controls all over the window, and the values set above would otherwise have
    // announced changes while it was half built.
    connect(Mode, &QComboBox::currentIndexChanged, this, &WavefrontWindow::SettingChange);
    for (QSlider* s :
         std::initializer_list<QSlider*>{Amplitude, DOverR0, Wind, Period, Phase, Photons,
                                         ReadNoise, SpotWidth, PixelWindow, Exaggeration, Gain}) {
        connect(s, &QSlider::valueChanged, this, &WavefrontWindow::SettingChange);
    }
    connect(Source, &QComboBox::currentIndexChanged, this, &WavefrontWindow::SettingChange);
    // This slider has its own slot because it only picks which lenslet of the present frame to
    // look at: it is no part of the request, and moving it must not emit changed().
    connect(DetectorLenslet, &QSlider::valueChanged, this, &WavefrontWindow::DetectorLensletChange);
    connect(Loop, &QCheckBox::toggled, this, &WavefrontWindow::SettingChange);
    connect(Delay, &QComboBox::currentIndexChanged, this, &WavefrontWindow::SettingChange);
    connect(FlatMirror, &QPushButton::clicked, this, &WavefrontWindow::flatMirror);
    connect(NewScreen, &QPushButton::clicked, this, &WavefrontWindow::newScreen);
    connect(CalibrationArea, &CalibrationSection::changed, this, &WavefrontWindow::SettingChange);
    connect(CalibrationArea, &CalibrationSection::calibrate, this, &WavefrontWindow::calibrate);
    // The body goes into the scroll area only once it has its layout, as QScrollArea requires for
    // the content to be shown. The area is not set to resize its widget, so the body keeps the
    // size that fitToScreen() fixes.
    ToolArea->setWidget(Body);
    retranslate();
    showRun(sensor::Run(), nullptr);
    // showFrame() colours the legends only when the palette differs from palette_, so a first run
    // in the same palette would leave them uncoloured without this call.
    colourLegends();
}

QWidget* WavefrontWindow::makeLessons() {
    LessonArea = new QWidget(this);
    LessonArea->setObjectName(QStringLiteral("LessonArea"));
    // The same fixed width as the detector's column, because fitToScreen() counts each side column
    // as kSideWidth when it looks for an arrangement that fits.
    LessonArea->setFixedWidth(kSideWidth);
    auto* column = new QVBoxLayout(LessonArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    Rejection = new RejectionPlot(LessonArea);
    column->addWidget(Rejection);
    CalibrationArea = new CalibrationSection(LessonArea);
    column->addWidget(CalibrationArea);
    column->addStretch();
    return LessonArea;
}

void WavefrontWindow::open(const QWidget& beside) {
    showValues();  // sized for the screen and the main window's place now
    // Needs the size that showValues() has just fixed. Moving before show() lets the window appear
    // at its place at once; while it is hidden, decoration() goes by the main window's frame.
    placeBeside(beside);
    show();
    raise();
    activateWindow();
    // The focus where the window's choices start, whichever control had it last.
    Mode->setFocus(Qt::ActiveWindowFocusReason);
}

void WavefrontWindow::keyPressEvent(QKeyEvent* event) {
    // A key no control took: a shortcut would also take the Escape that closes an
    // open list, and the window with it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WavefrontWindow::closeEvent(QCloseEvent* event) {
    // Back to the main window, whose focus is where it was: a window manager need not
    // give it back, and without one nothing would have it. Asked while this window
    // still has the focus to give, from the window system itself: to Qt the main
    // window counts as active still, as the owner of the active one.
    if (QApplication::activeWindow() == this && parentWidget()->isVisible()) {
        // windowHandle() is null for a window that has not been created on the screen yet; the
        // test that the main window is visible rules that out.
        parentWidget()->windowHandle()->requestActivate();
    }
    QWidget::closeEvent(event);
}

void WavefrontWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

QString WavefrontWindow::unitsText() {
    // A full wavelength is 2π radians of phase, and a radian is 0,5 px, so 2π × 0,5 = π px: the
    // text's wavelength follows from its conversion factor, and the two must be changed together.
    return tr(
        "Le front d'onde W est une différence de chemin optique mesurée en pixels de "
        "l'image. Un radian de phase vaut 0,5 px, si bien que la longueur d'onde "
        "implicite est π px (environ 3,14 px) : c'est ce que donne d = f × pente "
        "moyenne, pas un choix d'affichage. Les erreurs sont en radians (px = rad × 0,5).");
}

void WavefrontWindow::retranslate() {
    setWindowTitle(tr("Front d'onde"));
    ModeLabel->setText(tr("Mode :"));
    // Changing an item's text leaves the current row as it is, so no currentIndexChanged comes out
    // of this and a new language does not pass for a new setting.
    for (int i = 0; i < Mode->count(); ++i) {
        const auto mode = static_cast<sensor::WavefrontMode>(Mode->itemData(i).toInt());
        Mode->setItemText(i, coreText(sensor::modeLabel(mode, currentLanguage())));
    }
    SourceLabel->setText(tr("Source du bruit :"));
    Source->setAccessibleName(tr("Source du bruit"));
    for (int i = 0; i < Source->count(); ++i) {
        const bool photons =
            Source->itemData(i).toInt() == static_cast<int>(sensor::NoiseSource::Photons);
        Source->setItemText(i, photons ? tr("photons") : tr("uniforme"));
    }
    Source->setToolTip(
        tr("uniforme : chaque tache bouge d'un tirage au hasard, réglé par « Bruit ». photons : "
           "un détecteur compte les photons de chaque tache, avec leur bruit et le bruit de "
           "lecture, et le capteur en prend le centroïde ; « Bruit » ne s'applique plus."));
    Photons->setToolTip(
        tr("Les photons que toute la pupille reçoit par image, partagés "
           "également entre les microlentilles."));
    ReadNoise->setToolTip(tr("L'écart type du bruit ajouté à chaque pixel à la lecture."));
    SpotWidth->setToolTip(
        tr("La largeur de la tache en largeurs de diffraction (x1 : une microlentille parfaite)."));
    PixelWindow->setToolTip(
        tr("Les pixels du détecteur que lit chaque microlentille, centrés sur sa référence : "
           "deux par largeur de diffraction. Une tache qui en sort est perdue pour le capteur."));
    Phase->setToolTip(
        tr("La phase de la sinusoïde à la ligne du haut, en degrés. Elle compte aux périodes "
           "2 s / (2m + 1), s le pas : à 0° ou 180° les deux bords de chaque microlentille "
           "tombent sur des zéros de la sinusoïde, et le capteur ne voit rien."));
    Exaggeration->setToolTip(
        tr("Les courbes jaune, bleue et magenta sont dessinées autant de fois plus grandes, "
           "pour qu'un petit front d'onde se voie. Les chiffres n'en dépendent pas."));
    Loop->setText(tr("Boucle fermée"));
    Loop->setAccessibleName(Loop->text());
    Loop->setToolTip(
        tr("Un miroir déformable (magenta) corrige le front d'onde avant les "
           "microlentilles : à chaque image il avance du gain fois ce que le "
           "capteur vient de mesurer."));
    DelayLabel->setText(tr("Retard :"));
    Delay->setAccessibleName(tr("Retard"));
    for (int i = 0; i < Delay->count(); ++i) {
        Delay->setItemText(
            i, coreText(sensor::framesText(Delay->itemData(i).toInt(), currentLanguage())));
    }
    Delay->setToolTip(tr("Combien d'images après la mesure le miroir la suit."));
    FlatMirror->setText(tr("Miroir à plat"));
    FlatMirror->setToolTip(tr("Remet le miroir à plat : la même boucle repart de l'image 0."));
    NewScreen->setText(tr("Nouvel écran"));
    NewScreen->setToolTip(
        tr("Un nouveau tirage (écran de turbulence et bruit), à partir de l'image 0."));
    for (QPushButton* button : {FlatMirror, NewScreen}) {
        button->setAccessibleName(button->text());
    }
    const QString units = unitsText();
    // Puts the meaning of one figure first and the shared note on units after a blank line, so
    // that each figure's tip explains the radians on its own.
    const auto figure = [&units](QLabel* label, const QString& meaning) {
        label->setToolTip(meaning + QStringLiteral("\n\n") + units);
    };
    figure(FrameLabel, tr("Le numéro de l'image depuis l'image 0, où le miroir est à plat et "
                          "l'écran de turbulence à son départ."));
    figure(IncomingLabel, tr("L'écart RMS du front d'onde qui arrive, piston retiré, sur toutes "
                             "les lignes mesurées."));
    figure(RmsLabel, tr("L'écart RMS entre la chaîne bleue (le front d'onde reconstruit à partir "
                        "des taches) et le front d'onde que voit le capteur."));
    figure(ResidualLabel, tr("En boucle fermée, l'écart RMS de ce que le miroir laisse passer : "
                             "le front d'onde incident moins le miroir. Souvent plus petit que "
                             "l'erreur RMS : la boucle corrige pas à pas, sa mesure n'a pas à "
                             "être parfaite."));
    figure(WorseLabel, tr("Quand l'erreur ou le résidu dépasse le front d'onde incident, mieux "
                          "vaudrait ne rien corriger."));
    figure(StrehlLabel,
           tr("Le rapport de Strehl de ce qui atteint la caméra : le front d'onde incident en "
              "boucle ouverte, le résidu en boucle fermée. Exact, puis l'approximation de "
              "Maréchal étendue exp(-σ²), bonne pour σ petit."));
    figure(ClampedLabel, tr("Les actionneurs que la dernière commande a poussés au-delà de leur "
                            "course (%1 px) : ils restent au bout.")
                             .arg(sensor::kStroke));
    figure(OutOfWindowLabel, tr("Les taches dont le centre est sorti des lignes de leur "
                                "microlentille (cerclées de rouge) : leur centroïde est tiré vers "
                                "le milieu de la fenêtre."));
    ChartArea->setToolTip(
        tr("Erreur RMS de chaque image, une colonne par image, la plus récente à droite : en "
           "jaune le front d'onde qui arrive, en magenta le résidu que laisse le miroir "
           "(boucle fermée). ") +
        units);
    ChartValueTitle->setText(tr("RMS (rad)"));
    ChartFrameTitle->setText(tr("images"));
    // The newest frame is number 0 at the right edge, so the oldest column is the length less one:
    // a chart of 100 columns would run from -99 to 0.
    FrameAxis->setAccessibleName(tr("Axe horizontal, %1 : de %2 à %3")
                                     .arg(tr("images"))
                                     .arg(-static_cast<int>(sensor::StripChart::kLength - 1))
                                     .arg(0));
    Chart->setAccessibleName(tr("Graphique des erreurs RMS"));
    IncomingLegend->setText(QStringLiteral("— ") + tr("front d'onde incident"));
    ResidualLegend->setText(QStringLiteral("— ") + tr("résidu"));
    Units->setText(
        tr("Unités : W est un chemin optique en pixels de l'image ; 1 rad de phase "
           "= 0,5 px, d'où une longueur d'onde implicite de π px."));
    Units->setToolTip(units);
    DetectorPlot->setAccessibleName(tr("Fenêtre du détecteur"));
    DetectorPlot->setToolTip(
        tr("Les lignes de pixels de la microlentille choisie, de haut en bas, chacune avec la "
           "barre de ce qu'elle a compté (électrons) : la ligne de référence, le vrai centre "
           "de la tache et le centroïde mesuré."));
    CountsLegend->setText(QStringLiteral("— ") + tr("comptes"));
    ReferenceLegend->setText(QStringLiteral("— ") + tr("référence"));
    TrueCentreLegend->setText(QStringLiteral("— ") + tr("vrai centre"));
    CentroidLegend->setText(QStringLiteral("— ") + tr("centroïde"));
    // Texts that hold a value, such as a slider's label, are not written above: showValues()
    // composes them in the new language and then fits the window, as the texts' lengths have
    // changed.
    showValues();
}

QSlider* WavefrontWindow::addSlider(QBoxLayout* into, const char* name, std::int64_t low,
                                    std::int64_t high, std::int64_t initial, QLabel*& label,
                                    QSlider* slider) {
    // The label is handed back through the reference, still without text: showValues() writes it
    // together with the slider's value. A null slider means a plain one is made here; the photons
    // and the gain bring their own.
    label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    if (slider == nullptr) {
        slider = new QSlider(Qt::Horizontal, this);
    }
    slider->setObjectName(QString::fromLatin1(name));
    // The range goes before the value: a new slider runs from 0 to 99 and setValue() clamps, so an
    // initial value of 150 would be cut to 99 if it were set first.
    slider->setRange(static_cast<int>(low), static_cast<int>(high));
    slider->setValue(static_cast<int>(initial));
    label->setBuddy(slider);  // names it, value included, for assistive technology
    into->addWidget(label);
    into->addWidget(slider);
    return slider;
}

QLabel* WavefrontWindow::addFigure(const char* name) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    // A line even when empty, so that the window keeps its height from frame to frame.
    label->setMinimumHeight(label->fontMetrics().height());
    panel_->addWidget(label);
    return label;
}

QWidget* WavefrontWindow::makeChart() {
    ChartArea = new QWidget(this);
    ChartArea->setObjectName(QStringLiteral("ChartArea"));
    auto* column = new QVBoxLayout(ChartArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* plot = new QWidget(ChartArea);
    // The children are placed by hand in a field of fixed size, because the tick labels have to
    // line up with the plot's rows to the pixel. The last title height is the row of frame numbers
    // under the plot.
    plot->setFixedSize(kTickWidth + kChartWidth, kChartTop + kChartHeight + kTitleHeight);
    // Each axis's labels, read as one text: its title and its numbers. The vertical
    // one's spans the chart, under it, for its title above and its ticks at the left.
    ValueAxis = new LabelGroup(plot);
    ValueAxis->setObjectName(QStringLiteral("ChartValueAxis"));
    ValueAxis->setGeometry(0, 0, kTickWidth + kChartWidth,
                           kChartTop + kChartHeight + kTitleHeight / 2);
    ChartValueTitle = new QLabel(ValueAxis);
    ChartValueTitle->setObjectName(QStringLiteral("ChartValueTitle"));
    ChartValueTitle->setGeometry(0, 0, kTickWidth + kChartWidth, kTitleHeight);
    FrameAxis = new LabelGroup(plot);
    FrameAxis->setObjectName(QStringLiteral("ChartFrameAxis"));
    FrameAxis->setGeometry(kTickWidth, kChartTop + kChartHeight, kChartWidth, kTitleHeight);
    Chart = new Picture(plot);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setGeometry(kTickWidth, kChartTop, kChartWidth, kChartHeight);
    // Along the bottom: the frames counted back from the newest, at the right edge.
    const struct {
        const char* name;
        QString text;  // the title's is set with the other texts
        Qt::Alignment alignment;
    } frameAxis[] = {
        {"ChartOldest", QString::number(-static_cast<int>(sensor::StripChart::kLength - 1)),
         Qt::AlignLeft},
        {"ChartFrameTitle", QString(), Qt::AlignHCenter},
        {"ChartNewest", QStringLiteral("0"), Qt::AlignRight},
    };
    for (const auto& part : frameAxis) {
        auto* label = new QLabel(part.text, FrameAxis);
        label->setObjectName(QString::fromLatin1(part.name));
        label->setAlignment(part.alignment | Qt::AlignTop);
        // The three labels share one rectangle as wide as the plot and differ only in alignment,
        // which puts them at the left edge, in the middle and at the right edge.
        label->setGeometry(0, 0, kChartWidth, kTitleHeight);
    }
    // The loop keeps no pointer to its labels, so the title is found again by its object name. The
    // name must match the one in the table: a miss gives null, which retranslate() would then
    // dereference.
    ChartFrameTitle = plot->findChild<QLabel*>(QStringLiteral("ChartFrameTitle"));
    column->addWidget(plot);

    // The legend on the chart's own field, where its colours read as on the chart.
    auto* legend = new QHBoxLayout;
    legend->setContentsMargins(kTickWidth, 0, 0, 0);
    legend->setSpacing(0);
    const struct {
        const char* name;
        QLabel*& label;
        raster::Color colour;
    } entries[] = {
        {"IncomingLegend", IncomingLegend, sensor::kIncomingTrace},
        {"ResidualLegend", ResidualLegend, sensor::kResidualTrace},
    };
    for (const auto& entry : entries) {
        entry.label = new QLabel(ChartArea);
        entry.label->setObjectName(QString::fromLatin1(entry.name));
        // Only recorded here, with the colour before any palette is applied and the padding:
        // colourLegends() goes through this list at the end of the constructor and again at each
        // change of palette.
        legends_.push_back({entry.label, entry.colour, 6});
        legend->addWidget(entry.label);
    }
    legend->addStretch();
    column->addLayout(legend);
    return ChartArea;
}

void WavefrontWindow::addDetectorPlot(QBoxLayout* column) {
    column->addSpacing(4);
    DetectorLensletLabel = new QLabel(DetectorArea);
    DetectorLensletLabel->setObjectName(QStringLiteral("DetectorLensletLabel"));
    DetectorLenslet = new QSlider(Qt::Horizontal, DetectorArea);
    DetectorLenslet->setObjectName(QStringLiteral("DetectorLenslet"));
    const auto lenslets = static_cast<int>(sensor::kLensletRange.initial);
    DetectorLenslet->setRange(1, lenslets);
    // Set before the constructor connects the slider's signal, so this does not count as a choice
    // by the user, and showFrame() can still move the slider to the middle of the lenslets it
    // gets.
    DetectorLenslet->setValue(sensor::middleLenslet(lenslets));
    DetectorLensletLabel->setBuddy(DetectorLenslet);
    column->addWidget(DetectorLensletLabel);
    column->addWidget(DetectorLenslet);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    DetectorPlot = new Picture(DetectorArea);
    DetectorPlot->setObjectName(QStringLiteral("DetectorPlot"));
    DetectorPlot->setFixedSize(kPlotWidth, kPlotHeight);
    row->addWidget(DetectorPlot, 0, Qt::AlignTop);

    auto* side = new QVBoxLayout;
    side->setSpacing(0);
    DetectorReadingLabel = new QLabel(DetectorArea);
    DetectorReadingLabel->setObjectName(QStringLiteral("DetectorReading"));
    DetectorReadingLabel->setWordWrap(true);
    side->addWidget(DetectorReadingLabel);
    side->addStretch();
    // The legend on the plot's own field, where its colours read as on the plot.
    const struct {
        const char* name;
        QLabel*& label;
        raster::Color colour;
    } entries[] = {
        {"CountsLegend", CountsLegend, sensor::kDetectorBars},
        {"ReferenceLegend", ReferenceLegend, sensor::kReferenceMark},
        {"TrueCentreLegend", TrueCentreLegend, sensor::kTrueCentreMark},
        {"CentroidLegend", CentroidLegend, sensor::kCentroidMark},
    };
    for (const auto& entry : entries) {
        entry.label = new QLabel(DetectorArea);
        entry.label->setObjectName(QString::fromLatin1(entry.name));
        legends_.push_back({entry.label, entry.colour, 4});
        side->addWidget(entry.label);
    }
    row->addLayout(side, 1);
    column->addLayout(row);
    column->addStretch();
}

void WavefrontWindow::showRequest(const sensor::FrameRequest& request) {
    // The blockers last until the function returns. Without them each setter below would reach
    // SettingChange() and emit changed() with some controls already new and others still old. A
    // control that gets a value here and is connected to SettingChange() belongs in this list too.
    const QSignalBlocker blocks[] = {
        QSignalBlocker(Mode),      QSignalBlocker(Amplitude),   QSignalBlocker(DOverR0),
        QSignalBlocker(Wind),      QSignalBlocker(Period),      QSignalBlocker(Phase),
        QSignalBlocker(Source),    QSignalBlocker(Photons),     QSignalBlocker(ReadNoise),
        QSignalBlocker(SpotWidth), QSignalBlocker(PixelWindow), QSignalBlocker(Exaggeration),
        QSignalBlocker(Loop),      QSignalBlocker(Gain),        QSignalBlocker(Delay)};
    const sensor::WavefrontOptions& w = request.wavefront;
    Mode->setCurrentIndex(Mode->findData(static_cast<int>(w.mode)));
    Amplitude->setValue(w.amplitude);
    DOverR0->setValue(w.dOverR0);
    // In a mode that does not drift the wind has no meaning, so the slider goes to its initial
    // value instead of keeping what an earlier mode left there.
    Wind->setValue(sensor::modeRule(w.mode).drifts ? sensor::windOf(w)
                                                   : static_cast<int>(sensor::kWindRange.initial));
    Period->setValue(w.period);
    Phase->setValue(w.phase);
    Source->setCurrentIndex(Source->findData(static_cast<int>(request.detector.source)));
    Photons->setValue(photonRung(request.detector.photons));
    ReadNoise->setValue(request.detector.readNoise);
    SpotWidth->setValue(request.detector.spotFactor);
    PixelWindow->setValue(request.detector.window);
    // A request without an exaggeration means the mode's own, so the slider shows that value.
    Exaggeration->setValue(request.exaggeration.value_or(sensor::modeRule(w.mode).exaggeration));
    Loop->setChecked(request.loop.closed);
    // The controls show what the next frame will use, not what made this one. With frame 7 shown
    // and a new gain that starts at frame 8, the slider has the new gain, while showRun() still
    // draws the rejection for frame 7's.
    const sensor::LoopOptions next = sensor::loopAt(request.loop, request.frame + 1);
    // An integer division back to slider positions, the inverse of loop(): with a step of 5
    // hundredths, a gain of 55 gives position 11. A gain between two steps would be shown as the
    // lower one.
    Gain->setValue(next.gain / sensor::kGainStep);
    Delay->setCurrentIndex(Delay->findData(next.delay));
    // This window has no control for the number of lenslets; it is remembered so that chosen() can
    // put it in the request it builds.
    lenslets_ = request.settings.lenslets;
    CalibrationArea->showRequest(request.calibration);
    showValues();
}

sensor::WavefrontOptions WavefrontWindow::options() const {
    const auto mode = static_cast<sensor::WavefrontMode>(Mode->currentData().toInt());
    // The wind slider moves the modes that drift; at the mode's own wind it is left
    // out, as a link leaves it.
    const sensor::ModeRule& rule = sensor::modeRule(mode);
    const std::optional<std::int32_t> wind = rule.drifts && Wind->value() != rule.wind
                                                 ? std::optional<std::int32_t>(Wind->value())
                                                 : std::nullopt;
    // The fields are filled by position, and the amplitude, D/r0, the period and the phase are all
    // plain integers: two of them swapped would still compile and quietly exchange their meanings.
    return {mode, Amplitude->value(), DOverR0->value(), wind, Period->value(), Phase->value()};
}

sensor::DetectorOptions WavefrontWindow::detector() const {
    return {static_cast<sensor::NoiseSource>(Source->currentData().toInt()),
            static_cast<std::int32_t>(
                sensor::kPhotonLadder[static_cast<std::size_t>(Photons->value())]),
            ReadNoise->value(), SpotWidth->value(), PixelWindow->value()};
}

sensor::CalibrationOptions WavefrontWindow::calibration() const {
    return CalibrationArea->options();
}

sensor::FrameRequest WavefrontWindow::chosenIn(sensor::FrameRequest request) const {
    // The request comes in by value and only the parts this window controls are replaced; the
    // rest, such as the frame's number and the palette, goes back as the caller gave it.
    request.wavefront = options();
    request.exaggeration = exaggeration();
    request.loop = loop();
    request.detector = detector();
    request.calibration = calibration();
    return request;
}

sensor::FrameRequest WavefrontWindow::chosen() const {
    sensor::FrameRequest request;
    // Starts from a default request, so apart from the number of lenslets it holds only what the
    // controls say. That is enough for showValues(), which uses it to ask which settings apply.
    request.settings.lenslets = lenslets_;
    return chosenIn(std::move(request));
}

std::int32_t WavefrontWindow::exaggeration() const {
    return Exaggeration->value();
}

sensor::LoopOptions WavefrontWindow::loop() const {
    // Back from slider positions to hundredths: with a step of 5, position 11 gives 55. The delay
    // comes from the item's data, as its row would be off by the range's low end.
    return {Loop->isChecked(), Gain->value() * sensor::kGainStep, Delay->currentData().toInt()};
}

void WavefrontWindow::showRun(const sensor::Run& run, const sensor::Calibration* calibration) {
    const sensor::FrameRequest& request = run.request();
    // The number of lenslets is part of the request by which showValues() decides what applies, so
    // the controls are looked at again, but only when it has changed, not at each frame.
    if (request.settings.lenslets != lenslets_) {
        lenslets_ = request.settings.lenslets;
        showValues();
    }
    // Null when the run has no frame to show; showFrame() then writes dashes or empty lines and an
    // empty detector plot.
    const sensor::FrameNumbers* frame = run.shown() ? &run.frame() : nullptr;
    // Every frame of a wavefront follows the one before: its number counts.
    const bool follows = frame != nullptr && sensor::modeRule(request.wavefront.mode).wavefront;
    showFrame(frame, follows ? std::optional(request.frame) : std::nullopt, run.history(),
              request.palette);
    Tilt->showChart(run.history(), request.palette);
    // The gain and the delay that made the frame shown; a new one goes on from the next.
    Rejection->showLoop(sensor::loopAt(request.loop, request.frame), request.wavefront,
                        run.history());
    // Compared before the section takes the new run, while it can still tell whether its pictures
    // were showing. The window is fitted again only when they appear or go, and not at every
    // calibrated frame.
    const bool refit = CalibrationArea->picturesShown() != (calibration != nullptr);
    CalibrationArea->showRun(run, calibration);
    if (refit) {
        showValues();  // the pictures came or went, and the body's height with them
    }
}

void WavefrontWindow::showFrame(const sensor::FrameNumbers* frame,
                                std::optional<std::int64_t> number, const sensor::StripChart& chart,
                                sensor::Palette palette) {
    // palette_ is set before anything is drawn: colourLegends() here, and showChart() and
    // showDetectorPlot() further down, take their colours from it and not from the parameter.
    if (palette != palette_) {
        palette_ = palette;
        colourLegends();
        Key->showPalette(palette);
    }
    FrameLabel->setText(number ? tr("Image n° %1").arg(*number) : QString());
    // A frame may come without figures. The labels below then get a dash or no text, and the
    // mirror and the out-of-window count are not read either.
    const bool known = frame != nullptr && frame->figures.has_value();
    const QString none = QStringLiteral("—");
    // Takes an optional number and gives a dash when it is empty. The residual is optional in the
    // figures themselves, so its line can show a dash while the other errors have values.
    const auto radians = [&](auto value) {
        return value ? tr("%1 rad").arg(decimalText(*value, 2)) : none;
    };
    const sensor::WavefrontFigures* figures = known ? &*frame->figures : nullptr;
    IncomingLabel->setText(
        tr("Front d'onde incident RMS : %1")
            .arg(radians(figures ? std::optional(figures->incomingRms) : std::nullopt)));
    RmsLabel->setText(tr("Erreur RMS : %1")
                          .arg(radians(figures ? std::optional(figures->errorRms) : std::nullopt)));
    ResidualLabel->setText(
        tr("Résidu RMS : %1").arg(radians(figures ? figures->residualRms : std::nullopt)));
    StrehlLabel->setText(
        figures ? tr("Rapport de Strehl : %1 (Maréchal étendu %2)")
                      .arg(decimalText(figures->strehl, 2), decimalText(figures->strehlMarechal, 2))
                : tr("Rapport de Strehl : %1").arg(none));
    // No figures, no mirror and no clamped actuator all give 0, and 0 empties the label instead of
    // hiding it: the line keeps the minimum height from addFigure(), so nothing below it moves.
    const std::int32_t clamped = known && frame->mirror ? frame->mirror->clamped : 0;
    ClampedLabel->setText(clamped > 0 ? tr("Actionneurs en butée : %1").arg(clamped) : QString());
    const sensor::WorseThanNone worse =
        known ? sensor::worseThanNone(*frame) : sensor::WorseThanNone::Nothing;
    WorseLabel->setText(
        worse == sensor::WorseThanNone::Residual
            ? tr("Le résidu dépasse le front d'onde incident : ce capteur fait pire que pas de "
                 "correction du tout.")
        : worse == sensor::WorseThanNone::Chain
            ? tr("L'erreur de la chaîne reconstruite dépasse le front d'onde incident : ce "
                 "capteur fait pire que pas de correction du tout.")
            : QString());
    OutOfWindowLabel->setText(
        tr("Taches hors fenêtre : %1").arg(known ? QString::number(frame->outOfWindow) : none));
    showChart(chart);

    // A new maximum clamps the slider's value: with lenslet 20 chosen and a frame of 12, it goes
    // to 12. If that move were signalled, DetectorLensletChange() would take it for the user's
    // choice and the slider would stop following the middle.
    if (frame != nullptr && !frame->lenslets.empty()) {
        const QSignalBlocker blocker(DetectorLenslet);  // the frame moves it, not the user
        const auto lenslets = static_cast<int>(frame->lenslets.size());
        DetectorLenslet->setMaximum(lenslets);  // a chosen lenslet past N becomes the last
        if (!lensletChosen_) {
            DetectorLenslet->setValue(sensor::middleLenslet(lenslets));
        }
    }
    // A copy is kept because the slider can ask for another lenslet later, when no frame is passed
    // in. It is cleared first, so that a frame without a detector does not leave the previous
    // one's plot behind.
    detectorFrame_.reset();
    if (frame != nullptr && frame->detector) {
        detectorFrame_ = *frame;
    }
    // Comes after the slider's range and the kept frame are both up to date, as it reads the two.
    showDetectorPlot();
}

void WavefrontWindow::showDetectorPlot() {
    const std::int32_t lenslet = DetectorLenslet->value();
    DetectorLensletLabel->setText(tr("Microlentille : %1").arg(lenslet));
    // Without a detector the plot is its empty field.
    sensor::FrameNumbers noFrame;
    noFrame.palette = palette_;
    const std::optional<sensor::DetectorReading> reading =
        sensor::drawDetectorPlot(DetectorPlot->canvas(), detectorFrame_ ? *detectorFrame_ : noFrame,
                                 lenslet, kPlotWidth, kPlotHeight);
    DetectorReadingLabel->setText(
        reading ? tr("Photons : %1\nErreur du centroïde : %2 px")
                      .arg(countText(reading->photons), decimalText(reading->error(), 2))
                : tr("Photons : —\nErreur du centroïde : —"));
}

void WavefrontWindow::DetectorLensletChange() {
    // Only a move by the user gets here, since showFrame() blocks the signal of its own moves.
    // Once this is set, showFrame() keeps the chosen lenslet instead of going back to the middle.
    lensletChosen_ = true;
    showDetectorPlot();
}

void WavefrontWindow::showChart(const sensor::StripChart& chart) {
    const sensor::ChartAxis axis =
        sensor::drawStripChart(Chart->canvas(), chart, kChartWidth, kChartHeight, palette_);
    // The decimals are settled once for the axis and used for the ticks and for the top alike, and
    // the same tick texts go to the labels and to the description, so what is read aloud matches
    // what is drawn.
    const int decimals = tickDecimals(axis);
    std::vector<PlacedText> ticks;
    for (const sensor::ChartAxis::Tick& tick : axis.ticks) {
        ticks.push_back({decimalText(tick.value, decimals), tickAtRow(kChartTop, tick.row)});
    }
    placeTexts(ValueAxis, tickLabels_, "ChartTick", Qt::AlignRight | Qt::AlignVCenter, ticks);
    describeChart(chart, ticks, decimalText(axis.top, decimals));
}

void WavefrontWindow::describeChart(const sensor::StripChart& chart,
                                    const std::vector<PlacedText>& ticks, const QString& top) {
    QStringList texts;
    for (const PlacedText& tick : ticks) {
        texts << tick.text;
    }
    ValueAxis->setAccessibleName(
        tr("Axe vertical, %1 : %2").arg(tr("RMS (rad)"), texts.join(QStringLiteral(" ; "))));

    const std::deque<sensor::StripChart::Point>& points = chart.points();
    // The axis already has its name at this point. The return is needed because front() and back()
    // below must not be called on an empty queue.
    if (points.empty()) {
        Chart->setAccessibleDescription(tr("Aucune image pour l'instant."));
        return;
    }
    const auto rad = [](double value) { return decimalText(value, 2); };
    QString text = tr("Images : %1, la plus récente à droite. Front d'onde incident RMS : %2 rad "
                      "à la première, %3 rad à la dernière.")
                       .arg(static_cast<qsizetype>(points.size()))
                       .arg(rad(points.front().incoming), rad(points.back().incoming));
    const auto residual = [](const sensor::StripChart::Point& p) { return p.residual.has_value(); };
    // Points without a residual are skipped from both ends: if only points 3 to 7 have one, the
    // text gives those of 3 and 7. The search from the back needs no test of its own, as finding
    // one from the front proves there is one; a single point is given twice.
    const auto first = std::ranges::find_if(points, residual);
    if (first != points.end()) {
        const auto last = std::ranges::find_if(points.rbegin(), points.rend(), residual);
        text += QLatin1Char(' ') + tr("Résidu RMS : %1 rad à la première, %2 rad à la dernière.")
                                       .arg(rad(*first->residual), rad(*last->residual));
    }
    text += QLatin1Char(' ') + tr("Axe vertical de 0 à %1 rad.").arg(top);
    Chart->setAccessibleDescription(text);
}

void WavefrontWindow::colourLegends() {
    const raster::Color field = sensor::paletteColour(palette_, raster::clBlack);
    for (const Legend& legend : legends_) {
        colourLegend(legend.label, field, sensor::paletteColour(palette_, legend.colour),
                     legend.padding);
    }
}

void WavefrontWindow::placeBeside(const QWidget& window) {
    // move() sets the corner of the frame, not of the contents, so the size passed on has the
    // decoration added. The screen is the main window's, even if this window was last on another
    // one.
    move(besideOwner(window.frameGeometry(), size() + decoration(),
                     window.screen()->availableGeometry(), kGap));
}

void WavefrontWindow::SettingChange() {
    // Refreshed before the signal, so that a receiver of changed() finds the labels, the enabled
    // controls and the window's size already matching the new choice.
    showValues();
    emit changed();
}

void WavefrontWindow::showValues() {
    const sensor::FrameRequest request = chosen();
    const auto applies = [&request](std::string_view key) {
        // The result is dereferenced without a test, so each key used below must have a row in the
        // core's table of settings.
        return sensor::applies(*sensor::settingRow(key), request);
    };
    // Each control where its setting applies, as the core's table says; a button with
    // the setting whose place it shares.
    const struct {
        std::vector<QWidget*> widgets;
        std::string_view key;
    } rows[] = {
        {{Amplitude, AmplitudeLabel}, sensor::kAmplitudeRange.key},
        {{DOverR0, DOverR0Label}, sensor::kDOverR0Range.key},
        {{Wind, WindLabel}, sensor::kWindRange.key},
        {{Period, PeriodLabel}, sensor::kPeriodRange.key},
        {{Phase, PhaseLabel}, sensor::kPhaseRange.key},
        {{Source, SourceLabel}, sensor::kNoiseSourceKey},
        {{Photons, PhotonsLabel}, sensor::kPhotonRange.key},
        {{ReadNoise, ReadNoiseLabel}, sensor::kReadNoiseRange.key},
        {{SpotWidth, SpotWidthLabel}, sensor::kSpotFactorRange.key},
        {{PixelWindow, PixelWindowLabel}, sensor::kWindowRange.key},
        {{Exaggeration, ExaggerationLabel}, sensor::kExaggerationRange.key},
        {{Loop, NewScreen}, "loop"},                              // frames that follow on
        {{Gain, GainLabel, FlatMirror}, sensor::kGainRange.key},  // a loop that runs
        {{Delay, DelayLabel}, sensor::kDelayRange.key},
    };
    // Controls that do not apply are disabled, not hidden, so the settings column keeps its rows
    // when the mode changes. Their values stay too, and chosen() still reads them.
    for (const auto& row : rows) {
        for (QWidget* widget : row.widgets) {
            widget->setEnabled(applies(row.key));
        }
    }
    // The tilt's chart where frames have a wavefront: a random frame has no tilt.
    Tilt->setVisible(sensor::modeRule(request.wavefront.mode).wavefront);
    // This flag and the two below decide which side columns exist. They are kept in variables
    // because fitToScreen() needs to know how many columns there are to make room for.
    const bool photons = applies(sensor::kPhotonRange.key);
    DetectorArea->setVisible(photons);  // the detector's sliders and its plot
    // The gain's rule is asked rather than the state of the box, because it takes the whole
    // request into account and also settles whether the gain slider is enabled: the plot and its
    // slider come and go together.
    const bool closed = applies(sensor::kGainRange.key);
    Rejection->setVisible(closed);
    const bool mirror = applies(sensor::kMisregistrationRange.key);  // its calibration
    CalibrationArea->setVisible(mirror);
    CalibrationArea->showChoice(request);
    // Hidden when both of its parts are: with its fixed width, an empty area would still take up a
    // column.
    LessonArea->setVisible(closed || mirror);
    AmplitudeLabel->setText(tr("Amplitude : %1 px").arg(Amplitude->value()));
    DOverR0Label->setText(tr("D/r0 : %1").arg(DOverR0->value()));
    WindLabel->setText(tr("Vent : %1 px par image").arg(Wind->value()));
    PeriodLabel->setText(tr("Période : %1 px").arg(Period->value()));
    PhaseLabel->setText(tr("Phase : %1°").arg(Phase->value()));
    const sensor::DetectorOptions& detector = request.detector;
    PhotonsLabel->setText(tr("Photons par image : %1").arg(countText(detector.photons)));
    ReadNoiseLabel->setText(tr("Bruit de lecture : %1 e-").arg(detector.readNoise));
    SpotWidthLabel->setText(tr("Taille de la tache : x%1").arg(detector.spotFactor));
    PixelWindowLabel->setText(tr("Fenêtre : %1 pixels").arg(detector.window));
    ExaggerationLabel->setText(tr("Exagération : x%1").arg(Exaggeration->value()));
    // Read through loop(), which turns the slider's position into hundredths; dividing by 100 then
    // gives the gain itself, 55 becoming 0,55.
    GainLabel->setText(tr("Gain : %1").arg(decimalText(loop().gain / 100.0, 2)));
    // In the loop the blue chain stands for something else: say so where it applies.
    Explanation->setText(
        coreText(sensor::modeExplanation(request.wavefront.mode, currentLanguage())) +
        (closed ? QLatin1Char(' ') + tr("Boucle fermée : le miroir (magenta, un carré par "
                                        "actionneur) suit le front d'onde jaune et la chaîne "
                                        "bleue montre ce qu'il en reste, le résidu mesuré.")
                : QString()));
    // Last, because the height is measured from what is visible and from the texts just written,
    // the explanation above all, whose length depends on the mode, the loop and the language.
    fitToScreen(photons, closed || mirror);
}

QSize WavefrontWindow::decoration() const {
    // Until the window manager has framed this window, the main window's frame is the
    // best guess at its own.
    const QWidget* framed = isVisible() ? this : parentWidget();
    // The difference between the frame and the contents: a frame of 330 by 350 around contents of
    // 320 by 320 gives 10 by 30.
    return framed->frameGeometry().size() - framed->size();
}

void WavefrontWindow::fitToScreen(bool photons, bool lessons) {
    // The main window's screen: this window goes beside it.
    const QRect area = parentWidget()->screen()->availableGeometry();
    const QSize frame = decoration();
    const QRect owner = parentWidget()->frameGeometry();
    // Gives 0, 1 or 2 side columns: the detector's is one, and the rejection and the calibration
    // share the other.
    const int sides = (photons ? 1 : 0) + (lessons ? 1 : 0);
    const QMargins margins = columns_->contentsMargins();
    // The side columns at the right of the settings, else one under the other there,
    // else all under the settings: the first that fits beside the main window.
    const int besideAll = kWidth + sides * (kColumnGap + kSideWidth);
    // With two side columns besideAll is 320 + 2 × (12 + 340) = 1024 and this is 672. With a
    // single one both are 672, which is why this arrangement is tried only when there are two.
    const int besideOne = kWidth + kColumnGap + kSideWidth;
    const auto fits = [&](int width) {
        return fitsBeside(owner, width + frame.width(), area, kGap);
    };
    // The width when everything is stacked. A side column of 340 is wider than the settings' 320
    // and has a fixed width, so with one present the body takes that plus its margins: with
    // margins of 9 at each side, 358.
    int width =
        sides > 0 ? std::max(kWidth, kSideWidth + margins.left() + margins.right()) : kWidth;
    // Both directions start as stacked, the last resort. The first test below sets everything in
    // one row; the second sets only the outer layout across, leaving the two side columns one
    // under the other.
    QBoxLayout::Direction across = QBoxLayout::TopToBottom;
    QBoxLayout::Direction side = QBoxLayout::TopToBottom;
    if (sides > 0 && fits(besideAll)) {
        width = besideAll;
        across = side = QBoxLayout::LeftToRight;
    } else if (sides > 1 && fits(besideOne)) {
        width = besideOne;
        across = QBoxLayout::LeftToRight;
    }
    // The directions are set before the height is asked for, since the same widgets stacked or
    // side by side give very different heights.
    columns_->setDirection(across);
    sides_->setDirection(side);
    // The explanation's length varies: the height follows it at the fixed width.
    forgetSizes(columns_);
    Body->setFixedSize(width, columns_->totalHeightForWidth(width));
    const int room = area.height() - frame.height();
    // Only a body taller than the screen's room gets a scroll bar, and the window is widened by
    // it. Otherwise the bar would cover the right edge of the contents, out of reach as there is
    // no horizontal bar. With a body of 1200 and a room of 1010, the window is 1010 high and one
    // bar wider.
    const int scrollBar = Body->height() > room
                              ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                     ToolArea->verticalScrollBar())
                              : 0;
    // Read before the size changes, as the test below compares where the window was with what it
    // covers after growing.
    const QRect before = frameGeometry();
    setFixedSize(width + scrollBar, std::min(Body->height(), room));
    if (isVisible()) {
        // Grown over the main window or off the screen: placed beside it again;
        // otherwise where the user left it.
        const QRect grown(before.topLeft(), size() + frame);
        // Moved for two reasons only: the grown frame leaves the available area, or it now covers
        // part of the main window and did not before. A window the user had already put over the
        // main one therefore stays where it is.
        if (!area.contains(grown) || (grown.intersects(owner) && !before.intersects(owner))) {
            placeBeside(*parentWidget());
        }
    }
}

}  // namespace app
