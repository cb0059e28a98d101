#include "app/wavefront_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/picture.h"
#include "sensor/description.h"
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

// The units, in short under the figures and in full in their tooltips.
const QString kUnitsShort = QStringLiteral(
    "Unités : W est un chemin optique en pixels de l'image ; 1 rad de phase = 0,5 px, "
    "d'où une longueur d'onde implicite de π px.");
const QString kUnits = QStringLiteral(
    "Le front d'onde W est une différence de chemin optique mesurée en pixels de l'image. Un "
    "radian de phase vaut 0,5 px, si bien que la longueur d'onde implicite est π px (environ "
    "3,14 px) : c'est ce que donne d = f × pente moyenne, pas un choix d'affichage. Les "
    "erreurs sont en radians (px = rad × 0,5).");

QString fromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString french(double value, int decimals) {
    return fromUtf8(sensor::frenchDecimal(value, decimals));
}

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

// Thousands grouped as in French, the way a teacher reads 10 000 photons.
QString frenchCount(std::int64_t count) {
    return QLocale(QLocale::French, QLocale::France).toString(static_cast<qint64>(count));
}

}  // namespace

WavefrontWindow::WavefrontWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("WavefrontWindow"));
    setWindowTitle(QStringLiteral("Front d'onde"));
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

    Mode = new QComboBox(this);
    Mode->setObjectName(QStringLiteral("Mode"));
    Mode->setAccessibleName(QStringLiteral("Front d'onde"));
    for (const sensor::ModeRule& rule : sensor::kModeRules) {
        Mode->addItem(fromUtf8(sensor::modeLabel(rule.mode)), static_cast<int>(rule.mode));
    }
    layout->addWidget(Mode);

    QBoxLayout* into = layout;  // the column the next sliders go to
    const auto slider = [this, &into](const char* name, const QString& accessibleName,
                                      const sensor::Range& range, QLabel*& label) {
        return addSlider(into, name, accessibleName, range.low, range.high, range.initial, label);
    };
    Amplitude =
        slider("Amplitude", QStringLiteral("Amplitude"), sensor::kAmplitudeRange, AmplitudeLabel);
    DOverR0 = slider("DOverR0", QStringLiteral("D/r0"), sensor::kDOverR0Range, DOverR0Label);
    Wind = slider("Wind", QStringLiteral("Vent"), sensor::kWindRange, WindLabel);
    Period = slider("Period", tr("Période"), sensor::kPeriodRange, PeriodLabel);

    auto* sourceRow = new QHBoxLayout;
    SourceLabel = new QLabel(tr("Source du bruit :"), this);
    SourceLabel->setObjectName(QStringLiteral("SourceLabel"));
    Source = new QComboBox(this);
    Source->setObjectName(QStringLiteral("Source"));
    Source->setAccessibleName(tr("Source du bruit"));
    Source->addItem(tr("uniforme"), static_cast<int>(sensor::NoiseSource::Uniform));
    Source->addItem(tr("photons"), static_cast<int>(sensor::NoiseSource::Photons));
    Source->setToolTip(
        tr("uniforme : chaque tache bouge d'un tirage au hasard, réglé par « Bruit ». photons : "
           "un détecteur compte les photons de chaque tache, avec leur bruit et le bruit de "
           "lecture, et le capteur en prend le centroïde ; « Bruit » ne s'applique plus."));
    SourceLabel->setBuddy(Source);
    sourceRow->addWidget(SourceLabel);
    sourceRow->addWidget(Source, 1);
    layout->addLayout(sourceRow);
    into = detectorColumn;
    // The slider steps along the ladder of photon counts, 10, 20, 50, 100 ...
    Photons = addSlider(into, "Photons", tr("Photons par image"), 0,
                        static_cast<std::int64_t>(sensor::kPhotonLadder.size()) - 1,
                        photonRung(sensor::kPhotonRange.initial), PhotonsLabel);
    Photons->setPageStep(3);  // one decade
    ReadNoise =
        slider("ReadNoise", tr("Bruit de lecture"), sensor::kReadNoiseRange, ReadNoiseLabel);
    SpotWidth =
        slider("SpotWidth", tr("Taille de la tache"), sensor::kSpotWidthRange, SpotWidthLabel);
    into = layout;
    Photons->setToolTip(
        tr("Les photons que toute la pupille reçoit par image, partagés "
           "également entre les microlentilles."));
    ReadNoise->setToolTip(tr("L'écart type du bruit ajouté à chaque pixel à la lecture."));
    SpotWidth->setToolTip(tr("La largeur à mi-hauteur de la tache sur le détecteur."));
    Exaggeration = slider("Exaggeration", QStringLiteral("Exagération"), sensor::kExaggerationRange,
                          ExaggerationLabel);
    Exaggeration->setValue(sensor::modeRule(options().mode).exaggeration);
    Exaggeration->setToolTip(
        QStringLiteral("Les courbes jaune, bleue et magenta sont dessinées autant de fois plus "
                       "grandes, pour qu'un petit front d'onde se voie. Les chiffres n'en "
                       "dépendent pas."));

    Loop = new QCheckBox(QStringLiteral("Boucle fermée"), this);
    Loop->setObjectName(QStringLiteral("Loop"));
    Loop->setAccessibleName(Loop->text());
    Loop->setToolTip(
        QStringLiteral("Un miroir déformable (magenta) corrige le front d'onde avant les "
                       "microlentilles : à chaque image il avance du gain fois ce que le "
                       "capteur vient de mesurer."));
    layout->addWidget(Loop);
    // The slider counts steps of kGainStep hundredths: 0,00 to 2,50 by 0,05.
    Gain = addSlider(layout, "Gain", QStringLiteral("Gain"),
                     sensor::kGainRange.low / sensor::kGainStep,
                     sensor::kGainRange.high / sensor::kGainStep,
                     sensor::kGainRange.initial / sensor::kGainStep, GainLabel);

    auto* delayRow = new QHBoxLayout;
    DelayLabel = new QLabel(QStringLiteral("Retard :"), this);
    DelayLabel->setObjectName(QStringLiteral("DelayLabel"));
    Delay = new QComboBox(this);
    Delay->setObjectName(QStringLiteral("Delay"));
    Delay->setAccessibleName(QStringLiteral("Retard"));
    for (auto frames = sensor::kDelayRange.low; frames <= sensor::kDelayRange.high; ++frames) {
        Delay->addItem(QString::number(frames) +
                           (frames > 1 ? QStringLiteral(" images") : QStringLiteral(" image")),
                       static_cast<int>(frames));
    }
    Delay->setCurrentIndex(static_cast<int>(sensor::kDelayRange.initial - sensor::kDelayRange.low));
    Delay->setToolTip(QStringLiteral("Combien d'images après la mesure le miroir la suit."));
    DelayLabel->setBuddy(Delay);
    delayRow->addWidget(DelayLabel);
    delayRow->addWidget(Delay, 1);
    layout->addLayout(delayRow);

    auto* buttons = new QHBoxLayout;
    FlatMirror = new QPushButton(QStringLiteral("Miroir à plat"), this);
    FlatMirror->setObjectName(QStringLiteral("FlatMirror"));
    FlatMirror->setToolTip(
        QStringLiteral("Remet le miroir à plat : la même boucle repart de l'image 0."));
    NewScreen = new QPushButton(QStringLiteral("Nouvel écran"), this);
    NewScreen->setObjectName(QStringLiteral("NewScreen"));
    NewScreen->setToolTip(
        QStringLiteral("Un nouveau tirage (écran de turbulence et bruit), à partir de l'image 0."));
    for (QPushButton* button : {FlatMirror, NewScreen}) {
        button->setAccessibleName(button->text());
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    layout->addSpacing(4);
    FrameLabel = addFigure("FrameLabel",
                           QStringLiteral("Le numéro de l'image depuis l'image 0, où le miroir est "
                                          "à plat et l'écran de turbulence à son départ."));
    IncomingLabel = addFigure(
        "IncomingLabel", QStringLiteral("L'écart RMS du front d'onde qui arrive, piston retiré, "
                                        "sur toutes les lignes mesurées."));
    RmsLabel = addFigure(
        "RmsLabel", QStringLiteral("L'écart RMS entre la chaîne bleue (le front d'onde "
                                   "reconstruit à partir des taches) et le front d'onde que voit "
                                   "le capteur."));
    ResidualLabel = addFigure(
        "ResidualLabel", QStringLiteral("En boucle fermée, l'écart RMS de ce que le miroir laisse "
                                        "passer : le front d'onde incident moins le miroir."));
    StrehlLabel = addFigure("StrehlLabel",
                            QStringLiteral("Le rapport de Strehl de ce qui atteint la caméra : le "
                                           "front d'onde incident en boucle ouverte, le résidu en "
                                           "boucle fermée. Exact, puis l'approximation de Maréchal "
                                           "exp(-σ²), bonne pour σ petit."));
    ClampedLabel = addFigure(
        "ClampedLabel",
        QStringLiteral("Les actionneurs que la dernière commande a poussés au-delà de leur "
                       "course (%1 px) : ils restent au bout.")
            .arg(sensor::kStroke));
    OutOfWindowLabel = addFigure("OutOfWindowLabel",
                                 tr("Les taches dont le centre est sorti des lignes de leur "
                                    "microlentille (cerclées de rouge) : leur centroïde est tiré "
                                    "vers le milieu de la fenêtre."));
    layout->addWidget(makeChart());
    addDetectorPlot(detectorColumn);

    Explanation = new QLabel(this);
    Explanation->setObjectName(QStringLiteral("Explanation"));
    Explanation->setWordWrap(true);
    layout->addWidget(Explanation);
    auto* units = new QLabel(kUnitsShort, this);
    units->setObjectName(QStringLiteral("Units"));
    units->setWordWrap(true);
    units->setToolTip(kUnits);
    layout->addWidget(units);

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
    showValues();
    showFrame(nullptr, std::nullopt, sensor::StripChart());
}

QSlider* WavefrontWindow::addSlider(QBoxLayout* into, const char* name,
                                    const QString& accessibleName, std::int64_t low,
                                    std::int64_t high, std::int64_t initial, QLabel*& label) {
    label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setAccessibleName(accessibleName);
    slider->setRange(static_cast<int>(low), static_cast<int>(high));
    slider->setValue(static_cast<int>(initial));
    label->setBuddy(slider);
    into->addWidget(label);
    into->addWidget(slider);
    return slider;
}

QLabel* WavefrontWindow::addFigure(const char* name, const QString& meaning) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setToolTip(meaning + QStringLiteral("\n\n") + kUnits);
    // A line even when empty, so that the window keeps its height from frame to frame.
    label->setMinimumHeight(label->fontMetrics().height());
    panel_->addWidget(label);
    return label;
}

QWidget* WavefrontWindow::makeChart() {
    ChartArea = new QWidget(this);
    ChartArea->setObjectName(QStringLiteral("ChartArea"));
    ChartArea->setToolTip(
        QStringLiteral("Erreur RMS de chaque image, une colonne par image, la plus récente à "
                       "droite : en jaune le front d'onde qui arrive, en magenta le résidu que "
                       "laisse le miroir (boucle fermée). ") +
        kUnits);
    auto* column = new QVBoxLayout(ChartArea);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    auto* plot = new QWidget(ChartArea);
    plot->setFixedSize(kTickWidth + kChartWidth, kChartTop + kChartHeight + kTitleHeight);
    auto* yTitle = new QLabel(QStringLiteral("RMS (rad)"), plot);
    yTitle->setObjectName(QStringLiteral("ChartValueTitle"));
    yTitle->setGeometry(0, 0, kTickWidth + kChartWidth, kTitleHeight);
    Chart = new Picture(plot);
    Chart->setObjectName(QStringLiteral("Chart"));
    Chart->setAccessibleName(QStringLiteral("Graphique des erreurs RMS"));
    Chart->setGeometry(kTickWidth, kChartTop, kChartWidth, kChartHeight);
    // Along the bottom: the frames counted back from the newest, at the right edge.
    const struct {
        const char* name;
        QString text;
        Qt::Alignment alignment;
    } frameAxis[] = {
        {"ChartOldest", QString::number(-static_cast<int>(sensor::StripChart::kLength - 1)),
         Qt::AlignLeft},
        {"ChartFrameTitle", QStringLiteral("images"), Qt::AlignHCenter},
        {"ChartNewest", QStringLiteral("0"), Qt::AlignRight},
    };
    for (const auto& part : frameAxis) {
        auto* label = new QLabel(part.text, plot);
        label->setObjectName(QString::fromLatin1(part.name));
        label->setAlignment(part.alignment | Qt::AlignTop);
        label->setGeometry(kTickWidth, kChartTop + kChartHeight, kChartWidth, kTitleHeight);
    }
    column->addWidget(plot);

    // The legend on the chart's own black, where its colours read as on the chart.
    auto* legend = new QHBoxLayout;
    legend->setContentsMargins(kTickWidth, 0, 0, 0);
    legend->setSpacing(0);
    const struct {
        const char* name;
        QString text;
        raster::Color colour;
    } entries[] = {
        {"IncomingLegend", QStringLiteral("front d'onde incident"), sensor::kIncomingTrace},
        {"ResidualLegend", QStringLiteral("résidu"), sensor::kResidualTrace},
    };
    for (const auto& entry : entries) {
        auto* label = new QLabel(QStringLiteral("— ") + entry.text, ChartArea);
        label->setObjectName(QString::fromLatin1(entry.name));
        label->setStyleSheet(QStringLiteral("QLabel { background: black; color: %1; padding: "
                                            "1px 6px; }")
                                 .arg(cssColour(entry.colour)));
        legend->addWidget(label);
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
    DetectorLenslet->setAccessibleName(tr("Microlentille du détecteur"));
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
    DetectorPlot->setAccessibleName(tr("Fenêtre du détecteur"));
    DetectorPlot->setToolTip(
        tr("Les lignes de pixels de la microlentille choisie, de haut en bas, chacune avec la "
           "barre de ce qu'elle a compté (électrons) : la ligne de référence, le vrai centre "
           "de la tache et le centroïde mesuré."));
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
        QString text;
        raster::Color colour;
    } entries[] = {
        {"CountsLegend", tr("comptes"), sensor::kDetectorBars},
        {"ReferenceLegend", tr("référence"), sensor::kReferenceMark},
        {"TrueCentreLegend", tr("vrai centre"), sensor::kTrueCentreMark},
        {"CentroidLegend", tr("centroïde"), sensor::kCentroidMark},
    };
    for (const auto& entry : entries) {
        auto* label = new QLabel(QStringLiteral("— ") + entry.text, DetectorArea);
        label->setObjectName(QString::fromLatin1(entry.name));
        label->setStyleSheet(
            QStringLiteral("QLabel { background: black; color: %1; padding: 1px 4px; }")
                .arg(cssColour(entry.colour)));
        side->addWidget(label);
    }
    row->addLayout(side, 1);
    column->addLayout(row);
    column->addStretch();
}

sensor::WavefrontOptions WavefrontWindow::options() const {
    return {static_cast<sensor::WavefrontMode>(Mode->currentData().toInt()), Amplitude->value(),
            DOverR0->value(), Wind->value(), Period->value()};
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
    FrameLabel->setText(number ? QStringLiteral("Image n° %1").arg(*number) : QString());
    const bool known = frame != nullptr && frame->figures.has_value();
    const QString none = QStringLiteral("—");
    const auto radians = [&](auto value) {
        return value ? french(*value, 2) + QStringLiteral(" rad") : none;
    };
    const sensor::WavefrontFigures* figures = known ? &*frame->figures : nullptr;
    IncomingLabel->setText(QStringLiteral("Front d'onde incident RMS : ") +
                           radians(figures ? std::optional(figures->incomingRms) : std::nullopt));
    RmsLabel->setText(QStringLiteral("Erreur RMS : ") +
                      radians(figures ? std::optional(figures->errorRms) : std::nullopt));
    ResidualLabel->setText(QStringLiteral("Résidu RMS : ") +
                           radians(figures ? figures->residualRms : std::nullopt));
    StrehlLabel->setText(QStringLiteral("Rapport de Strehl : ") +
                         (figures ? french(figures->strehl, 2) + QStringLiteral(" (Maréchal ") +
                                        french(figures->strehlMarechal, 2) + QStringLiteral(")")
                                  : none));
    const std::int32_t clamped = known && frame->mirror ? frame->mirror->clamped : 0;
    ClampedLabel->setText(clamped > 0 ? QStringLiteral("Actionneurs en butée : %1").arg(clamped)
                                      : QString());
    OutOfWindowLabel->setText(known ? tr("Taches hors fenêtre : %1").arg(frame->outOfWindow)
                                    : tr("Taches hors fenêtre : —"));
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
                      .arg(frenchCount(reading->photons), french(reading->error(), 2))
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
            label->setText(french(tick.value, decimals));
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
    AmplitudeLabel->setText(QStringLiteral("Amplitude : %1 px").arg(Amplitude->value()));
    DOverR0Label->setText(QStringLiteral("D/r0 : %1").arg(DOverR0->value()));
    WindLabel->setText(QStringLiteral("Vent : %1 px par image").arg(Wind->value()));
    PeriodLabel->setText(tr("Période : %1 px").arg(Period->value()));
    const sensor::DetectorOptions chosen = detector();
    PhotonsLabel->setText(tr("Photons par image : %1").arg(frenchCount(chosen.photons)));
    ReadNoiseLabel->setText(tr("Bruit de lecture : %1 e-").arg(chosen.readNoise));
    SpotWidthLabel->setText(tr("Taille de la tache : %1 px").arg(chosen.spotWidth));
    ExaggerationLabel->setText(QStringLiteral("Exagération : x%1").arg(Exaggeration->value()));
    GainLabel->setText(QStringLiteral("Gain : ") + french(loop().gain / 100.0, 2));
    // In the loop the blue chain stands for something else: say so where it applies.
    Explanation->setText(fromUtf8(sensor::modeExplanation(mode)) +
                         (closed ? QStringLiteral(" Boucle fermée : le miroir (magenta, un carré "
                                                  "par actionneur) suit le front d'onde jaune et "
                                                  "la chaîne bleue montre ce qu'il en reste, le "
                                                  "résidu mesuré.")
                                 : QString()));
    // The explanation's length varies: the height follows it at the fixed width.
    const int width = photons ? kWidth + kColumnGap + kDetectorWidth : kWidth;
    setFixedWidth(width);
    setFixedHeight(layout()->totalHeightForWidth(width));
}

}  // namespace app
