#include "app/form1.h"

#include "app/application.h"
#include "app/picture.h"
#include "app/timer.h"
#include "sensor/frame.h"
#include "ui_form1.h"

namespace app {

namespace {

constexpr int kLeft = 436;
constexpr int kTop = 122;
constexpr int kAnimationIntervalMs = 250;

}  // namespace

TForm1::TForm1(std::unique_ptr<sensor::Displacements> displacements, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::Form1>()),
      displacements_(std::move(displacements)) {
    ui_->setupUi(this);
    Image1 = ui_->Image1;
    Button1 = ui_->Button1;
    Button2 = ui_->Button2;
    TrackBar1 = ui_->TrackBar1;
    Label1 = ui_->Label1;
    TrackBar2 = ui_->TrackBar2;
    Label2 = ui_->Label2;

    // Off at start; Button2Click switches it.
    Timer1 = new Timer(kAnimationIntervalMs, this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &Timer::timeout, this, &TForm1::Timer1Timer);

    move(kLeft, kTop);
    Button1->setFocus();
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::Button1Click() {
    reportingErrors([this] {
        InitGraph();
        LimPupille();
        DessinLentille();
    });
}

void TForm1::InitGraph() {
    sensor::InitGraph(Image1->canvas());
}

void TForm1::LimPupille() {
    sensor::LimPupille(Image1->canvas(), settings());
}

void TForm1::DessinLentille() {
    sensor::DessinLentille(Image1->canvas(), settings(), *displacements_);
}

void TForm1::FormCreate() {
    XLentilles = sensor::Settings{}.planeX;
    TrackBar1Change();
    TrackBar2Change();
}

void TForm1::Timer1Timer() {
    reportingErrors([this] {
        InitGraph();
        LimPupille();
        DessinLentille();
    });
}

void TForm1::Button2Click() {
    reportingErrors([this] { Timer1->setEnabled(!Timer1->enabled()); });
}

void TForm1::TrackBar1Change() {
    const QString n = QString::number(TrackBar1->value());
    Label1->setText(QStringLiteral("Matrice ") + n + QStringLiteral(" x ") + n);
    Label1->adjustSize();  // grows to the right, the left edge stays
}

void TForm1::TrackBar2Change() {
    Label2->setText(QStringLiteral("Bruit: ") + QString::number(TrackBar2->value()));
    Label2->adjustSize();
}

sensor::Settings TForm1::settings() const {
    return {TrackBar1->value(), TrackBar2->value(), XLentilles, Image1->width(), Image1->height()};
}

}  // namespace app
