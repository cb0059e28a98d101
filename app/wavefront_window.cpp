#include "app/wavefront_window.h"

#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "sensor/description.h"

namespace app {

namespace {

constexpr int kWidth = 300;
constexpr int kGap = 8;  // between the main window's frame and this one

QString fromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

WavefrontWindow::WavefrontWindow(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("WavefrontWindow"));
    setWindowTitle(QStringLiteral("Front d'onde"));
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);

    Mode = new QComboBox(this);
    Mode->setObjectName(QStringLiteral("Mode"));
    Mode->setAccessibleName(QStringLiteral("Front d'onde"));
    for (const sensor::ModeRule& rule : sensor::kModeRules) {
        Mode->addItem(fromUtf8(sensor::modeLabel(rule.mode)), static_cast<int>(rule.mode));
    }
    layout->addWidget(Mode);

    Amplitude = addSlider("Amplitude", QStringLiteral("Amplitude"), sensor::kAmplitudeRange,
                          AmplitudeLabel);
    DOverR0 = addSlider("DOverR0", QStringLiteral("D/r0"), sensor::kDOverR0Range, DOverR0Label);
    Wind = addSlider("Wind", QStringLiteral("Vent"), sensor::kWindRange, WindLabel);

    RmsLabel = new QLabel(this);
    RmsLabel->setObjectName(QStringLiteral("RmsLabel"));
    layout->addWidget(RmsLabel);
    Explanation = new QLabel(this);
    Explanation->setObjectName(QStringLiteral("Explanation"));
    Explanation->setWordWrap(true);
    layout->addWidget(Explanation);
    layout->addStretch();

    connect(Mode, &QComboBox::currentIndexChanged, this, &WavefrontWindow::SettingChange);
    for (QSlider* slider : {Amplitude, DOverR0, Wind}) {
        connect(slider, &QSlider::valueChanged, this, &WavefrontWindow::SettingChange);
    }
    showValues();
    showFrame(nullptr);
}

QSlider* WavefrontWindow::addSlider(const char* name, const QString& accessibleName,
                                    const sensor::Range& range, QLabel*& label) {
    label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    auto* slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setAccessibleName(accessibleName);
    slider->setRange(static_cast<int>(range.low), static_cast<int>(range.high));
    slider->setValue(static_cast<int>(range.initial));
    label->setBuddy(slider);
    layout()->addWidget(label);
    layout()->addWidget(slider);
    return slider;
}

sensor::WavefrontOptions WavefrontWindow::options() const {
    return {static_cast<sensor::WavefrontMode>(Mode->currentData().toInt()), Amplitude->value(),
            DOverR0->value(), Wind->value()};
}

void WavefrontWindow::showFrame(const sensor::FrameNumbers* frame) {
    const bool known = frame != nullptr && frame->figures.has_value();
    RmsLabel->setText(QStringLiteral("Erreur RMS : ") +
                      (known ? fromUtf8(sensor::frenchDecimal(frame->figures->errorRms, 2)) +
                                   QStringLiteral(" rad")
                             : QStringLiteral("—")));
}

void WavefrontWindow::placeBeside(const QWidget& window) {
    move(window.frameGeometry().right() + 1 + kGap, window.frameGeometry().top());
}

void WavefrontWindow::SettingChange() {
    showValues();
    emit changed(options());
}

void WavefrontWindow::showValues() {
    const sensor::WavefrontMode mode = options().mode;
    const bool amplitude = sensor::usesAmplitude(mode);
    const bool turbulence = sensor::isTurbulence(mode);
    Amplitude->setEnabled(amplitude);
    AmplitudeLabel->setEnabled(amplitude);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{DOverR0, DOverR0Label, Wind, WindLabel}) {
        widget->setEnabled(turbulence);
    }
    AmplitudeLabel->setText(QStringLiteral("Amplitude : %1 px").arg(Amplitude->value()));
    DOverR0Label->setText(QStringLiteral("D/r0 : %1").arg(DOverR0->value()));
    WindLabel->setText(QStringLiteral("Vent : %1 px par image").arg(Wind->value()));
    Explanation->setText(fromUtf8(sensor::modeExplanation(mode)));
}

}  // namespace app
