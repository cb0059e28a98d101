#include "app/wavefront_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/frame_description.h"
#include "app/language.h"
#include "app/picture.h"
#include "sensor/detector_plot.h"
#include "sensor/rules.h"

namespace app {

namespace {

constexpr int kWidth = 320;
// With photons the detector's column opens at the right, so that the window keeps
// its height on a small screen.
constexpr int kDetectorWidth = 340;
constexpr int kColumnGap = 12;
constexpr int kGap = 8;  // between the main window's frame and this one

// The strip chart: one column per frame of the chart's length, tick labels at its
// left, the vertical axis's title above and the horizontal one's below.
constexpr int kChartWidth = static_cast<int>(sensor::StripChart::kLength);
constexpr int kChartHeight = 120;
constexpr int kTickWidth = 40;  // tick labels, right-aligned, then a small gap
constexpr int kTitleHeight = 16;
constexpr int kChartTop = kTitleHeight + 6;  // room for the top tick's label under the title

// The detector plot: one lenslet's window, its reading and the legend beside it.
constexpr int kPlotWidth = 200;
constexpr int kPlotHeight = 160;

QString cssColour(raster::Color c) {
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}

// The fewest decimals that write every tick exactly (0,05 needs two, 5 none).
int tickDecimals(const sensor::ChartAxis& axis) {
    int decimals = 0;
    for (const sensor::ChartAxis::Tick& tick : axis.ticks) {
        double scaled = tick.value * std::pow(10.0, decimals);
        while (decimals < 6 && std::abs(scaled - std::round(scaled)) > 1e-6 * (1 + scaled)) {
            ++decimals;
            scaled *= 10;
        }
    }
    return decimals;
}

// The slider's index of a count on the photon ladder.
int photonRung(std::int64_t photons) {
    return static_cast<int>(std::ranges::find(sensor::kPhotonLadder, photons) -
                            sensor::kPhotonLadder.begin());
}

}  // namespace

WavefrontWindow::WavefrontWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("WavefrontWindow"));
    setFixedWidth(kWidth);
    auto* outer = new QHBoxLayout(this);
    outer->setSpacing(kColumnGap);
    auto* layout = new QVBoxLayout;
    layout->setSpacing(3);
    panel_ = layout;
    outer->addLayout(layout);
    DetectorArea = new QWidget(this);
    DetectorArea->setObjectName(QStringLiteral("DetectorArea"));
    DetectorArea->setFixedWidth(kDetectorWidth);
    auto* detectorColumn = new QVBoxLayout(DetectorArea);
    detectorColumn->setContentsMargins(0, 0, 0, 0);
    detectorColumn->setSpacing(3);
    outer->addWidget(DetectorArea, 0, Qt::AlignTop);

    auto* modeRow = new QHBoxLayout;
    ModeLabel = new QLabel(this);
    ModeLabel->setObjectName(QStringLiteral("ModeLabel"));
    Mode = new QComboBox(this);
    Mode->setObjectName(QStringLiteral("Mode"));
    for (const sensor::ModeRule& rule : sensor::kModeRules) {
        Mode->addItem(QString(), static_cast<int>(rule.mode));
    }
    ModeLabel->setBuddy(Mode);  // names the list for assistive technology
    modeRow->addWidget(ModeLabel);
    modeRow->addWidget(Mode, 1);
    layout->addLayout(modeRow);

    QBoxLayout* into = layout;  // the column the next sliders go to
    const auto slider = [this, &into](const char* name, const sensor::Range& range,
                                      QLabel*& label) {
        return addSlider(into, name, range.low, range.high, range.initial, label);
    };
    Amplitude = slider("Amplitude", sensor::kAmplitudeRange, AmplitudeLabel);
    DOverR0 = slider("DOverR0", sensor::kDOverR0Range, DOverR0Label);
    Wind = slider("Wind", sensor::kWindRange, WindLabel);
    Period = slider("Period", sensor::kPeriodRange, PeriodLabel);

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
    Photons =
        addSlider(into, "Photons", 0, static_cast<std::int64_t>(sensor::kPhotonLadder.size()) - 1,
                  photonRung(sensor::kPhotonRange.initial), PhotonsLabel);
    Photons->setPageStep(3);  // one decade
    ReadNoise = slider("ReadNoise", sensor::kReadNoiseRange, ReadNoiseLabel);
    SpotWidth = slider("SpotWidth", sensor::kSpotFactorRange, SpotWidthLabel);
    into = layout;
    Exaggeration = slider("Exaggeration", sensor::kExaggerationRange, ExaggerationLabel);
    Exaggeration->setValue(sensor::modeRule(options().mode).exaggeration);

    Loop = new QCheckBox(this);
    Loop->setObjectName(QStringLiteral("Loop"));
    layout->addWidget(Loop);
    // The slider counts steps of kGainStep hundredths: 0,00 to 2,50 by 0,05.
    Gain = addSlider(layout, "Gain", sensor::kGainRange.low / sensor::kGainStep,
                     sensor::kGainRange.high / sensor::kGainStep,
                     sensor::kGainRange.initial / sensor::kGainStep, GainLabel);

    auto* delayRow = new QHBoxLayout;
    DelayLabel = new QLabel(this);
    DelayLabel->setObjectName(QStringLiteral("DelayLabel"));
    Delay = new QComboBox(this);
    Delay->setObjectName(QStringLiteral("Delay"));
    for (auto frames = sensor::kDelayRange.low; frames <= sensor::kDelayRange.high; ++frames) {
        Delay->addItem(QString(), static_cast<int>(frames));
    }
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
    FrameLabel = addFigure("FrameLabel");
    IncomingLabel = addFigure("IncomingLabel");
    RmsLabel = addFigure("RmsLabel");
    ResidualLabel = addFigure("ResidualLabel");
    StrehlLabel = addFigure("StrehlLabel");
    ClampedLabel = addFigure("ClampedLabel");
    OutOfWindowLabel = addFigure("OutOfWindowLabel");
    layout->addWidget(makeChart());
    addDetectorPlot(detectorColumn);

    Explanation = new QLabel(this);
    Explanation->setObjectName(QStringLiteral("Explanation"));
    Explanation->setWordWrap(true);
    layout->addWidget(Explanation);
    Units = new QLabel(this);
    Units->setObjectName(QStringLiteral("Units"));
    Units->setWordWrap(true);
    layout->addWidget(Units);

    connect(Mode, &QComboBox::currentIndexChanged, this, &WavefrontWindow::ModeChange);
    for (QSlider* s :
         {Amplitude, DOverR0, Wind, Period, Photons, ReadNoise, SpotWidth, Exaggeration, Gain}) {
        connect(s, &QSlider::valueChanged, this, &WavefrontWindow::SettingChange);
    }
    connect(Source, &QComboBox::currentIndexChanged, this, &WavefrontWindow::SettingChange);
    connect(DetectorLenslet, &QSlider::valueChanged, this, &WavefrontWindow::DetectorLensletChange);
    connect(Loop, &QCheckBox::toggled, this, &WavefrontWindow::SettingChange);
    connect(Delay, &QComboBox::currentIndexChanged, this, &WavefrontWindow::SettingChange);
    connect(FlatMirror, &QPushButton::clicked, this, &WavefrontWindow::flatMirror);
    connect(NewScreen, &QPushButton::clicked, this, &WavefrontWindow::newScreen);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    retranslate();
    showFrame(nullptr, std::nullopt, sensor::StripChart());
}

void WavefrontWindow::open(const QWidget& beside) {
    placeBeside(beside);
    show();
    raise();
    activateWindow();
    // The focus where the window's choices start, whichever control had it last.
    Mode->setFocus(Qt::ActiveWindowFocusReason);
}

void WavefrontWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QWidget::changeEvent(event);
}

QString WavefrontWindow::unitsText() {
    return tr(
        "Le front d'onde W est une différence de chemin optique mesurée en pixels de "
        "l'image. Un radian de phase vaut 0,5 px, si bien que la longueur d'onde "
        "implicite est π px (environ 3,14 px) : c'est ce que donne d = f × pente "
        "moyenne, pas un choix d'affichage. Les erreurs sont en radians (px = rad × 0,5).");
}

void WavefrontWindow::retranslate() {
    setWindowTitle(tr("Front d'onde"));
    ModeLabel->setText(tr("Mode :"));
    for (int i = 0; i < Mode->count(); ++i) {
        Mode->setItemText(
            i, modeLabelText(static_cast<sensor::WavefrontMode>(Mode->itemData(i).toInt())));
    }
    Amplitude->setAccessibleName(tr("Amplitude"));
    DOverR0->setAccessibleName(tr("D/r0"));
    Wind->setAccessibleName(tr("Vent"));
    Period->setAccessibleName(tr("Période"));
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
    Photons->setAccessibleName(tr("Photons par image"));
    Photons->setToolTip(
        tr("Les photons que toute la pupille reçoit par image, partagés "
           "également entre les microlentilles."));
    ReadNoise->setAccessibleName(tr("Bruit de lecture"));
    ReadNoise->setToolTip(tr("L'écart type du bruit ajouté à chaque pixel à la lecture."));
    SpotWidth->setAccessibleName(tr("Taille de la tache"));
    SpotWidth->setToolTip(
        tr("La largeur de la tache en largeurs de diffraction (x1 : une microlentille parfaite)."));
    Exaggeration->setAccessibleName(tr("Exagération"));
    Exaggeration->setToolTip(
        tr("Les courbes jaune, bleue et magenta sont dessinées autant de fois plus grandes, "
           "pour qu'un petit front d'onde se voie. Les chiffres n'en dépendent pas."));
    Loop->setText(tr("Boucle fermée"));
    Loop->setAccessibleName(Loop->text());
    Loop->setToolTip(
        tr("Un miroir déformable (magenta) corrige le front d'onde avant les "
           "microlentilles : à chaque image il avance du gain fois ce que le "
           "capteur vient de mesurer."));
    Gain->setAccessibleName(tr("Gain"));
    DelayLabel->setText(tr("Retard :"));
    Delay->setAccessibleName(tr("Retard"));
    for (int i = 0; i < Delay->count(); ++i) {
        Delay->setItemText(i, framesText(Delay->itemData(i).toInt()));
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
                             "le front d'onde incident moins le miroir."));
    figure(StrehlLabel,
           tr("Le rapport de Strehl de ce qui atteint la caméra : le front d'onde incident en "
              "boucle ouverte, le résidu en boucle fermée. Exact, puis l'approximation de "
              "Maréchal exp(-σ²), bonne pour σ petit."));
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
    Chart->setAccessibleName(tr("Graphique des erreurs RMS"));
    IncomingLegend->setText(QStringLiteral("— ") + tr("front d'onde incident"));
    ResidualLegend->setText(QStringLiteral("— ") + tr("résidu"));
    Units->setText(
        tr("Unités : W est un chemin optique en pixels de l'image ; 1 rad de phase "
           "= 0,5 px, d'où une longueur d'onde implicite de π px."));
    Units->setToolTip(units);
    DetectorLenslet->setAccessibleName(tr("Microlentille du détecteur"));
    DetectorPlot->setAccessibleName(tr("Fenêtre du détecteur"));
    DetectorPlot->setToolTip(
        tr("Les lignes de pixels de la microlentille choisie, de haut en bas, chacune avec la "
           "barre de ce qu'elle a compté (électrons) : la ligne de référence, le vrai centre "
           "de la tache et le centroïde mesuré."));
    CountsLegend->setText(QStringLiteral("— ") + tr("comptes"));
    ReferenceLegend->setText(QStringLiteral("— ") + tr("référence"));
    TrueCentreLegend->setText(QStringLiteral("— ") + tr("vrai centre"));
    CentroidLegend->setText(QStringLiteral("— ") + tr("centroïde"));
    showValues();
}

QSlider* WavefrontWindow::addSlider(QBoxLayout* into, const char* name, std::int64_t low,
                                    std::int64_t high, std::int64_t initial, QLabel*& label) {
    label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(static_cast<int>(low), static_cast<int>(high));
    slider->setValue(static_cast<int>(initial));
    label->setBuddy(slider);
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
    plot->setFixedSize(kTickWidth + kChartWidth, kChartTop + kChartHeight + kTitleHeight);
    ChartValueTitle = new QLabel(plot);
    ChartValueTitle->setObjectName(QStringLiteral("ChartValueTitle"));
    ChartValueTitle->setGeometry(0, 0, kTickWidth + kChartWidth, kTitleHeight);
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
        auto* label = new QLabel(part.text, plot);
        label->setObjectName(QString::fromLatin1(part.name));
        label->setAlignment(part.alignment | Qt::AlignTop);
        label->setGeometry(kTickWidth, kChartTop + kChartHeight, kChartWidth, kTitleHeight);
    }
    ChartFrameTitle = plot->findChild<QLabel*>(QStringLiteral("ChartFrameTitle"));
    column->addWidget(plot);

    // The legend on the chart's own black, where its colours read as on the chart.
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
        entry.label->setStyleSheet(QStringLiteral("QLabel { background: black; color: %1; "
                                                  "padding: 1px 6px; }")
                                       .arg(cssColour(entry.colour)));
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
    // The legend on the plot's own black, where its colours read as on the plot.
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
        entry.label->setStyleSheet(
            QStringLiteral("QLabel { background: black; color: %1; padding: 1px 4px; }")
                .arg(cssColour(entry.colour)));
        side->addWidget(entry.label);
    }
    row->addLayout(side, 1);
    column->addLayout(row);
    column->addStretch();
}

sensor::WavefrontOptions WavefrontWindow::options() const {
    const auto mode = static_cast<sensor::WavefrontMode>(Mode->currentData().toInt());
    // The wind slider moves the turbulence; a sinusoid keeps its own wind (still).
    const std::optional<std::int32_t> wind =
        sensor::isTurbulence(mode) ? std::optional<std::int32_t>(Wind->value()) : std::nullopt;
    return {mode, Amplitude->value(), DOverR0->value(), wind, Period->value()};
}

sensor::DetectorOptions WavefrontWindow::detector() const {
    return {static_cast<sensor::NoiseSource>(Source->currentData().toInt()),
            static_cast<std::int32_t>(
                sensor::kPhotonLadder[static_cast<std::size_t>(Photons->value())]),
            ReadNoise->value(), SpotWidth->value()};
}

std::int32_t WavefrontWindow::exaggeration() const {
    return Exaggeration->value();
}

sensor::LoopOptions WavefrontWindow::loop() const {
    return {Loop->isChecked(), Gain->value() * sensor::kGainStep, Delay->currentData().toInt()};
}

void WavefrontWindow::showFrame(const sensor::FrameNumbers* frame,
                                std::optional<std::int64_t> number,
                                const sensor::StripChart& chart) {
    FrameLabel->setText(number ? tr("Image n° %1").arg(*number) : QString());
    const bool known = frame != nullptr && frame->figures.has_value();
    const QString none = QStringLiteral("—");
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
        figures ? tr("Rapport de Strehl : %1 (Maréchal %2)")
                      .arg(decimalText(figures->strehl, 2), decimalText(figures->strehlMarechal, 2))
                : tr("Rapport de Strehl : %1").arg(none));
    const std::int32_t clamped = known && frame->mirror ? frame->mirror->clamped : 0;
    ClampedLabel->setText(clamped > 0 ? tr("Actionneurs en butée : %1").arg(clamped) : QString());
    OutOfWindowLabel->setText(
        tr("Taches hors fenêtre : %1").arg(known ? QString::number(frame->outOfWindow) : none));
    showChart(chart);

    if (frame != nullptr && !frame->lenslets.empty()) {
        const QSignalBlocker blocker(DetectorLenslet);  // the frame moves it, not the user
        const auto lenslets = static_cast<int>(frame->lenslets.size());
        DetectorLenslet->setMaximum(lenslets);  // a chosen lenslet past N becomes the last
        if (!lensletChosen_) {
            DetectorLenslet->setValue(sensor::middleLenslet(lenslets));
        }
    }
    detectorFrame_.reset();
    if (frame != nullptr && frame->detector) {
        detectorFrame_ = *frame;
    }
    showDetectorPlot();
}

void WavefrontWindow::showDetectorPlot() {
    const std::int32_t lenslet = DetectorLenslet->value();
    DetectorLensletLabel->setText(tr("Microlentille : %1").arg(lenslet));
    // Without a detector the plot is its empty black field.
    static const sensor::FrameNumbers kNoFrame;
    const std::optional<sensor::DetectorReading> reading = sensor::drawDetectorPlot(
        DetectorPlot->canvas(), detectorFrame_ ? *detectorFrame_ : kNoFrame, lenslet, kPlotWidth,
        kPlotHeight);
    DetectorReadingLabel->setText(
        reading ? tr("Photons : %1\nErreur du centroïde : %2 px")
                      .arg(countText(reading->photons), decimalText(reading->error(), 2))
                : tr("Photons : —\nErreur du centroïde : —"));
}

void WavefrontWindow::DetectorLensletChange() {
    lensletChosen_ = true;
    showDetectorPlot();
}

void WavefrontWindow::showChart(const sensor::StripChart& chart) {
    const sensor::ChartAxis axis =
        sensor::drawStripChart(Chart->canvas(), chart, kChartWidth, kChartHeight);
    const int decimals = tickDecimals(axis);
    auto* plot = Chart->parentWidget();
    while (tickLabels_.size() < axis.ticks.size()) {
        auto* label = new QLabel(plot);
        label->setObjectName(QStringLiteral("ChartTick"));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tickLabels_.push_back(label);
    }
    for (std::size_t i = 0; i < tickLabels_.size(); ++i) {
        QLabel* label = tickLabels_[i];
        label->setVisible(i < axis.ticks.size());
        if (i < axis.ticks.size()) {
            const sensor::ChartAxis::Tick& tick = axis.ticks[i];
            label->setText(decimalText(tick.value, decimals));
            label->setGeometry(0, kChartTop + tick.row - kTitleHeight / 2, kTickWidth - 4,
                               kTitleHeight);
        }
    }
}

void WavefrontWindow::placeBeside(const QWidget& window) {
    move(window.frameGeometry().right() + 1 + kGap, window.frameGeometry().top());
}

void WavefrontWindow::ModeChange() {
    {
        // One change for the whole new mode: its own exaggeration, and no loop where
        // there is no wavefront to correct.
        const QSignalBlocker exaggeration(Exaggeration);
        const QSignalBlocker loop(Loop);
        const sensor::ModeRule& rule = sensor::modeRule(options().mode);
        Exaggeration->setValue(rule.exaggeration);
        if (!rule.wavefront) {
            Loop->setChecked(false);
        }
    }
    SettingChange();
}

void WavefrontWindow::SettingChange() {
    showValues();
    emit changed();
}

void WavefrontWindow::showValues() {
    const sensor::WavefrontMode mode = options().mode;
    const bool amplitude = sensor::usesAmplitude(mode);
    const bool turbulence = sensor::isTurbulence(mode);
    const bool wavefront = sensor::modeRule(mode).wavefront;
    const bool closed = wavefront && Loop->isChecked();
    const bool photons = wavefront && detector().source == sensor::NoiseSource::Photons;
    const auto enable = [](std::initializer_list<QWidget*> widgets, bool on) {
        for (QWidget* widget : widgets) {
            widget->setEnabled(on);
        }
    };
    enable({Amplitude, AmplitudeLabel}, amplitude);
    enable({DOverR0, DOverR0Label, Wind, WindLabel}, turbulence);
    enable({Period, PeriodLabel}, sensor::modeRule(mode).period);
    enable({Exaggeration, ExaggerationLabel, Loop, NewScreen, Source, SourceLabel}, wavefront);
    DetectorArea->setVisible(photons);  // the detector's sliders and its plot
    enable({Gain, GainLabel, Delay, DelayLabel, FlatMirror}, closed);
    AmplitudeLabel->setText(tr("Amplitude : %1 px").arg(Amplitude->value()));
    DOverR0Label->setText(tr("D/r0 : %1").arg(DOverR0->value()));
    WindLabel->setText(tr("Vent : %1 px par image").arg(Wind->value()));
    PeriodLabel->setText(tr("Période : %1 px").arg(Period->value()));
    const sensor::DetectorOptions chosen = detector();
    PhotonsLabel->setText(tr("Photons par image : %1").arg(countText(chosen.photons)));
    ReadNoiseLabel->setText(tr("Bruit de lecture : %1 e-").arg(chosen.readNoise));
    SpotWidthLabel->setText(tr("Taille de la tache : x%1").arg(chosen.spotFactor));
    ExaggerationLabel->setText(tr("Exagération : x%1").arg(Exaggeration->value()));
    GainLabel->setText(tr("Gain : %1").arg(decimalText(loop().gain / 100.0, 2)));
    // In the loop the blue chain stands for something else: say so where it applies.
    Explanation->setText(
        modeExplanationText(mode) +
        (closed ? QLatin1Char(' ') + tr("Boucle fermée : le miroir (magenta, un carré par "
                                        "actionneur) suit le front d'onde jaune et la chaîne "
                                        "bleue montre ce qu'il en reste, le résidu mesuré.")
                : QString()));
    // The explanation's length varies: the height follows it at the fixed width.
    const int width = photons ? kWidth + kColumnGap + kDetectorWidth : kWidth;
    setFixedWidth(width);
    setFixedHeight(layout()->totalHeightForWidth(width));
}

}  // namespace app
